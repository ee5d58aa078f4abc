#include "app/windowkeys.h"

#include <QEvent>
#include <QKeyEvent>
#include <QWidget>

namespace holvane::app {

namespace {

// Sees the Esc a child left unhandled (a line edit passes it on to its
// window) as well as one pressed on the window itself.
class EscapeCloser : public QObject {
public:
    explicit EscapeCloser(QWidget &window)
        : QObject(&window)
        , m_window(window)
    {
    }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == &m_window && event->type() == QEvent::KeyPress) {
            const auto *key = static_cast<QKeyEvent *>(event);
            if (key->key() == Qt::Key_Escape && key->modifiers() == Qt::NoModifier) {
                m_window.close();
                return true;
            }
        }
        return QObject::eventFilter(watched, event);
    }

private:
    QWidget &m_window;
};

} // namespace

void closeOnEscape(QWidget &window)
{
    window.installEventFilter(new EscapeCloser(window));
}

} // namespace holvane::app
