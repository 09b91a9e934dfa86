#pragma once
// Whether an enumeration reads the attributes and times of its next entries on helper
// threads. The records still come back one by one, in directory order, from the thread that
// asks; only the lookups run ahead. Auto uses helpers for folders of more than a few hundred
// entries when the machine has more than one core.
namespace platform {

enum class FindPrefetch { Auto, Always, Never };

// Applies to enumerations started afterwards (FindFile::First).
void SetFindPrefetch(FindPrefetch mode);
FindPrefetch GetFindPrefetch();

} // namespace platform
