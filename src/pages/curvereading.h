#pragma once

#include <QPoint>
#include <QPointF>
#include <QString>
#include <optional>

namespace holvane::pages {

// The curve reader's calibration points in the picture's own pixels (its
// natural size, whatever the scale it is shown at): the origin, the column of
// the largest x and the row of the largest y. A point stays unset until its
// first calibration click.
struct CurveCalibration {
    std::optional<QPointF> origin;
    std::optional<double> xMaxColumn;
    std::optional<double> yMaxRow;
};

// The texts the calibration edits hold and whether each axis is logarithmic.
struct CurveValues {
    QString x0;
    QString y0;
    QString xMax;
    QString yMax;
    bool xLogarithmic = false;
    bool yLogarithmic = false;
};

// Whether the calibration can turn a picture position into diagram values,
// and if not, the first thing that stops it.
enum class CurveState {
    Ready,
    NotNumbers, // an edit holds no number
    NoMaxima, // a largest value is not above 0
    PointsMissing, // a calibration point has not been clicked
    XLogNotPositive, // logarithmic x axis with an end value not above 0
    YLogNotPositive,
    PointsCoincide, // the origin and an axis point share a column or row
};
CurveState curveState(const CurveCalibration &calibration, const CurveValues &values);

// The diagram values at `at` (picture pixels): linear or logarithmic
// interpolation between the origin and the axis points. None unless the
// state is Ready and the result is finite.
std::optional<QPointF> diagramValues(const CurveCalibration &calibration, const CurveValues &values, QPointF at);

// A diagram value as the readout and the point list show it.
QString diagramText(double value);

struct CurveReading {
    QString x;
    QString y;
};

// The reading under the pointer: `at` in picture pixels, `shown` the same
// place on the picture as shown, `shownHeight` the shown picture's height.
// With both axis maxima above 0: diagram units by the calibration, four
// decimals. Otherwise the shown pixels, y counted up from the bottom. An edit
// that holds no number, a point not yet set, coinciding axis points, a
// non-positive end of a logarithmic axis or a result that is no finite
// number read "0" and "0".
CurveReading readCurve(
    const CurveCalibration &calibration, const CurveValues &values, QPointF at, QPoint shown, int shownHeight);

// True when an edit's text is a number above 0 (a calibration point may be
// set for that axis).
bool isPositiveNumber(const QString &text);

// One arrow click on the scale. Steps of 0.1 in double precision; the range
// is tested before the step, so a scale at or beyond a limit falls back to
// 1.0 and `outOfRange` is set.
struct ScaleStep {
    double scale;
    bool outOfRange;
};
ScaleStep stepScale(double scale, bool up);

} // namespace holvane::pages
