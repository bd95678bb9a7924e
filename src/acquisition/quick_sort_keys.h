#pragma once
// The key sort of the structure pass. Which of several records with equal keys
// survives a pass is decided by the order in which this sort leaves equal keys,
// so it must stay exactly this procedure: a library sort (stable or not) would
// let another record win.
#include <cstddef>
#include <string>
#include <vector>

namespace kov {

// Sorts keys[first..last] ascending (byte-wise string comparison) in place and
// applies every exchange to indexes[first..last] as well, so that each index
// moves with its key. Nothing outside first..last is read or written. A call
// with last <= first changes nothing. Throws std::out_of_range when first..last
// does not lie within both vectors.
//
// The procedure: the pivot is a copy of keys[(first + last) / 2]; i runs up from
// first while keys[i] < pivot, j down from last while keys[j] > pivot; while
// i < j the two are exchanged and both move on; then first..i-1 and j+1..last
// are sorted the same way. Equal keys are not kept in their input order:
// b, a, b, a, b at 1..5 come out as a(4) a(2) b(5) b(1) b(3).
void QuickSortKeys(std::vector<std::string>& keys, std::vector<std::size_t>& indexes, std::ptrdiff_t first,
                   std::ptrdiff_t last);

}  // namespace kov
