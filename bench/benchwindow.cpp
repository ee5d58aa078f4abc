#include "benchwindow.h"

#include "packer.h"

#include <QApplication>

namespace holvane::bench {

BenchWindow::BenchWindow(const std::filesystem::path &content,
                         const std::function<void(const std::filesystem::path &appDir)> &prepare,
                         const std::function<void(app::AppContext &)> &configure)
{
    const std::filesystem::path appDir = root() / "AppDir";
    pack::packContent(content, appDir);
    if (prepare)
        prepare(appDir);
    context = std::make_unique<app::AppContext>(appDir, messages, desktop, root() / "aliases.conf");
    context->splashWaitMs = 0;
    if (configure)
        configure(*context);
    window = std::make_unique<app::TMainForm>(*context);
    window->showMaximized();
    QApplication::processEvents();
}

} // namespace holvane::bench
