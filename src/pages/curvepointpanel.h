#pragma once

#include "pages/curvepoints.h"

#include <QWidget>
#include <vector>

class QPushButton;
class QTableWidget;

namespace holvane::app {
class AppContext;
}

namespace holvane::pages {

// The curve reader's list of captured points beside the diagram: delete,
// clear, copy (also Ctrl+C on the list) and export as CSV.
class CurvePointPanel : public QWidget {
    Q_OBJECT
public:
    CurvePointPanel(app::AppContext &context, QWidget *parent);

    const std::vector<CapturedPoint> &points() const { return m_points; }
    // Adds the point at the end and gives the list the keyboard focus.
    void addPoint(const CapturedPoint &point);
    // Empties the list without asking (a new diagram was loaded).
    void reset();

    void deleteSelected();
    // Asks first; a No keeps the list.
    void clearPoints();
    void copyPoints();
    void exportPoints();

signals:
    void pointsChanged();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void showPoints();
    void fitToFont();

    app::AppContext &m_ctx;
    std::vector<CapturedPoint> m_points;
    QTableWidget *m_list = nullptr;
};

} // namespace holvane::pages
