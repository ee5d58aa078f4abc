#pragma once

#include <QPointF>
#include <QString>
#include <vector>

namespace holvane::pages {

// A point captured from a curve: where it lies on the picture (natural
// pixels, so its mark follows any scale) and its diagram values, fixed when
// it was captured.
struct CapturedPoint {
    QPointF picture;
    double x = 0;
    double y = 0;
};

// The list as tab-separated text, one point a line ("X<TAB>Y"), the values
// with the readout's decimals: what a spreadsheet takes from a paste.
QString pointsAsTabText(const std::vector<CapturedPoint> &points);

// The list as a CSV file's text: the header line "X,Y", then one point a line.
QString pointsAsCsv(const std::vector<CapturedPoint> &points);

} // namespace holvane::pages
