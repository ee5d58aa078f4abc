#pragma once

#include <filesystem>

namespace holvane::test {

// While it lives, the process acts as an unprivileged user when it runs as
// root, so that file permissions hold as they do for a user (root passes
// every permission check). A test that makes a folder read-only uses it;
// the folders on the way there must be open to others.
class AsUnprivilegedUser {
public:
    AsUnprivilegedUser();
    ~AsUnprivilegedUser();
    AsUnprivilegedUser(const AsUnprivilegedUser &) = delete;
    AsUnprivilegedUser &operator=(const AsUnprivilegedUser &) = delete;

private:
    bool m_switched = false;
};

// Lets every user pass through `folder` and read it (mode 0755).
void openToOthers(const std::filesystem::path &folder);

} // namespace holvane::test
