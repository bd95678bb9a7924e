#pragma once
// What a load of package files found wrong. Loaders never stop at a bad file:
// they keep what they could read and list each problem here, one text per
// problem naming the file, so that a step can refuse to compute on an
// incomplete model and tell the operator why.
#include <string>
#include <vector>

#include "presentation/step_notes.h"

namespace kov {

struct LoadStatus {
  std::vector<std::string> problems;  // UTF-8, each names the file concerned
  // A file is there but is not what it must be (cut short, of another record
  // kind, garbled): what was read from it cannot be trusted, and a step that
  // writes from it would replace good files with bad ones. A missing file is
  // a problem but no damage: it reads as empty, as the step expects.
  bool damaged = false;

  bool complete() const { return problems.empty(); }
  void Add(std::string problem) { problems.push_back(std::move(problem)); }
  void AddDamage(std::string problem) {
    problems.push_back(std::move(problem));
    damaged = true;
  }
  void Append(const LoadStatus& other) {
    problems.insert(problems.end(), other.problems.begin(), other.problems.end());
    damaged = damaged || other.damaged;
  }
  // All problems, one per line.
  std::string Text() const;
  // The problems as the failures of a step's notes, which its window shows:
  // what could not be loaded is something the step could not do.
  StepNotes Notes() const;
  // `heading`, then Text(): the message its window shows with Notes().
  std::string Message(const std::string& heading) const { return heading + "\n" + Text(); }
};


}  // namespace kov
