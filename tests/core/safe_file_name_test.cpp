// Code-table names inside file names: what could leave the folder is
// replaced, everything else is kept.
#include <gtest/gtest.h>

#include <string>

#include "common/files/safe_file_name.h"

namespace kov {
namespace {

TEST(SafeFileNamePart, ReplacesWhatCouldLeaveTheFolderAndKeepsTheRest) {
  struct Case {
    std::string in, out;
  };
  for (const Case& c : {
           Case{"中京", "中京"},
           Case{"", ""},
           Case{"Chukyo", "Chukyo"},
           Case{"a/b", "a_b"},
           Case{"a\\b", "a_b"},
           Case{"..", "__"},
           Case{".", "_"},
           Case{"../../etc", "______etc"},
           Case{"a...b", "a___b"},
           Case{"a.b", "a.b"},
           Case{".hidden", ".hidden"},
           Case{"tab\there", "tab_here"},
           Case{std::string("nul\0x", 5), "nul_x"},
           Case{"del\x7f", "del_"},
           Case{"東京\r\n", "東京__"},
       }) {
    EXPECT_EQ(SafeFileNamePart(c.in), c.out) << c.in;
  }
}

}  // namespace
}  // namespace kov
