#include "pages/curvemarklayer.h"

#include <QPainter>

namespace holvane::pages {

namespace {

constexpr double kArm = 4;

} // namespace

CurveMarkLayer::CurveMarkLayer(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("Marks_points"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
}

void CurveMarkLayer::setMarks(QVector<QPointF> marks)
{
    m_marks = std::move(marks);
    update();
}

void CurveMarkLayer::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setPen(QPen(Qt::magenta, 2));
    for (const QPointF &at : m_marks) {
        // The pixel's centre, so the cross sits on the pixel that was clicked.
        const QPointF c = at + QPointF(0.5, 0.5);
        painter.drawLine(c + QPointF(-kArm, -kArm), c + QPointF(kArm, kArm));
        painter.drawLine(c + QPointF(-kArm, kArm), c + QPointF(kArm, -kArm));
    }
}

} // namespace holvane::pages
