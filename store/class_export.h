#pragma once

#include <iosfwd>
#include <string>

#include "store/class_store.h"

namespace zavav {

// A room's finished rounds as a file for the class's evidence: one row a round, the
// pair's first player first, questions and answers as stored (from 0; answer 0 is ↑).
// Rebuilt from the stored records, so the file says what any player saw. Throws
// StoreError when there is no such room or its records do not rebuild it.
void WriteClassCsv(const ClassStore& store, const std::string& code, std::ostream& out);
void WriteClassJson(const ClassStore& store, const std::string& code, std::ostream& out);

}  // namespace zavav
