// Restores one archive member as a process of its own, for timing whole
// runs against other archive tools: restore_member ARCHIVE TARGET.
#include "store/archive.h"
#include "store/storeerror.h"

#include <cstdio>

int main(int argc, char **argv)
{
    if (argc != 3)
        return 2;
    try {
        return holvane::store::restoreMember(argv[1], argv[2]) ? 0 : 1;
    } catch (const holvane::store::StoreError &e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
}
