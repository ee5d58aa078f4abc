#include "pages/curvepoints.h"

#include "pages/curvereading.h"

namespace holvane::pages {

namespace {

QString joined(const std::vector<CapturedPoint> &points, QChar separator)
{
    QString text;
    for (const CapturedPoint &point : points)
        text += diagramText(point.x) + separator + diagramText(point.y) + QLatin1Char('\n');
    return text;
}

} // namespace

QString pointsAsTabText(const std::vector<CapturedPoint> &points)
{
    return joined(points, QLatin1Char('\t'));
}

QString pointsAsCsv(const std::vector<CapturedPoint> &points)
{
    return QStringLiteral("X,Y\n") + joined(points, QLatin1Char(','));
}

} // namespace holvane::pages
