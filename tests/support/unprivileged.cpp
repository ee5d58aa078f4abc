#include "support/unprivileged.h"

#include <stdexcept>
#include <unistd.h>

namespace holvane::test {

namespace {

// The user and group "nobody".
constexpr uid_t kNobody = 65534;
constexpr gid_t kNogroup = 65534;

} // namespace

AsUnprivilegedUser::AsUnprivilegedUser()
{
    if (::geteuid() != 0)
        return;
    // Real and effective ids both (access() checks the real one); the saved
    // ids stay root, so that the destructor may return.
    if (::setresgid(kNogroup, kNogroup, 0) != 0 || ::setresuid(kNobody, kNobody, 0) != 0)
        throw std::runtime_error("cannot act as an unprivileged user");
    m_switched = true;
}

AsUnprivilegedUser::~AsUnprivilegedUser()
{
    if (!m_switched)
        return;
    // The saved ids are still root, so both calls succeed.
    [[maybe_unused]] const int user = ::setresuid(0, 0, 0);
    [[maybe_unused]] const int group = ::setresgid(0, 0, 0);
}

void openToOthers(const std::filesystem::path &folder)
{
    namespace fs = std::filesystem;
    fs::permissions(folder,
        fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec | fs::perms::others_read
            | fs::perms::others_exec);
}

} // namespace holvane::test
