#include "pages/curvereading.h"

#include "formula/numberformat.h"

#include <cmath>

namespace holvane::pages {

namespace {

constexpr int kDecimals = 4;

bool number(const QString &text, double &value)
{
    try {
        return formula::TextToNumber(text.toStdString(), value);
    } catch (const formula::ArithmeticError &) {
        return false;
    }
}

struct Numbers {
    double x0 = 0;
    double y0 = 0;
    double xMax = 0;
    double yMax = 0;
};

bool readNumbers(const CurveValues &values, Numbers &out)
{
    return number(values.x0, out.x0) && number(values.y0, out.y0) && number(values.xMax, out.xMax)
        && number(values.yMax, out.yMax);
}

// The value a fraction `t` of the way from the axis' start to its end.
double along(double start, double end, double t, bool logarithmic)
{
    return logarithmic ? start * std::pow(end / start, t) : start + (end - start) * t;
}

const CurveReading kFailed { QStringLiteral("0"), QStringLiteral("0") };

} // namespace

CurveState curveState(const CurveCalibration &calibration, const CurveValues &values)
{
    Numbers n;
    if (!readNumbers(values, n))
        return CurveState::NotNumbers;
    if (!(n.xMax > 0 && n.yMax > 0))
        return CurveState::NoMaxima;
    if (!calibration.origin || !calibration.xMaxColumn || !calibration.yMaxRow)
        return CurveState::PointsMissing;
    if (values.xLogarithmic && !(n.x0 > 0))
        return CurveState::XLogNotPositive;
    if (values.yLogarithmic && !(n.y0 > 0))
        return CurveState::YLogNotPositive;
    if (*calibration.xMaxColumn == calibration.origin->x() || *calibration.yMaxRow == calibration.origin->y())
        return CurveState::PointsCoincide;
    return CurveState::Ready;
}

std::optional<QPointF> diagramValues(const CurveCalibration &calibration, const CurveValues &values, QPointF at)
{
    Numbers n;
    if (curveState(calibration, values) != CurveState::Ready || !readNumbers(values, n))
        return std::nullopt;
    const QPointF origin = *calibration.origin;
    const double tx = (at.x() - origin.x()) / (*calibration.xMaxColumn - origin.x());
    const double ty = (origin.y() - at.y()) / (origin.y() - *calibration.yMaxRow);
    const double x = along(n.x0, n.xMax, tx, values.xLogarithmic);
    const double y = along(n.y0, n.yMax, ty, values.yLogarithmic);
    if (!std::isfinite(x) || !std::isfinite(y))
        return std::nullopt;
    return QPointF(x, y);
}

QString diagramText(double value)
{
    return QString::number(value, 'f', kDecimals);
}

CurveReading readCurve(
    const CurveCalibration &calibration, const CurveValues &values, QPointF at, QPoint shown, int shownHeight)
{
    switch (curveState(calibration, values)) {
    case CurveState::NotNumbers:
        return kFailed;
    case CurveState::NoMaxima:
        return { QString::number(shown.x()), QString::number(shownHeight - shown.y()) };
    default:
        break;
    }
    const std::optional<QPointF> value = diagramValues(calibration, values, at);
    if (!value)
        return kFailed;
    return { diagramText(value->x()), diagramText(value->y()) };
}

bool isPositiveNumber(const QString &text)
{
    double value = 0;
    return number(text, value) && value > 0;
}

ScaleStep stepScale(double scale, bool up)
{
    if (scale <= 0.5 || scale >= 2)
        return { 1.0, true };
    return { up ? scale + 0.1 : scale - 0.1, false };
}

} // namespace holvane::pages
