#pragma once

#include "design/designreport.h"

#include <QImage>

#include <memory>
#include <string>
#include <vector>

class QTextDocument;

namespace holvane::design {

// What one computed stage puts into the printed design report.
struct StageReport {
    std::string title;
    std::vector<std::string> category;
    std::string formula; // the formula line as the result memo writes it
    QImage picture; // the formula picture; null: none
    std::vector<ReportValue> inputs;
    ReportValue result;
    // A plotted curve of the stage and its caption, drawn after the result;
    // null: none.
    QImage curve;
    std::string curveCaption;
};

// The design report as a printable document: the heading, the task lines and
// the design date, then each stage with its category lines, formula,
// picture, inputs and result, each value with its meaning and unit.
std::unique_ptr<QTextDocument> designReportDocument(const std::string &heading, const std::vector<std::string> &task,
    const std::string &date, const std::vector<StageReport> &stages);

// One value as the report writes it: "F（切削力）= 2000 N".
std::string valueLine(const ReportValue &value);

} // namespace holvane::design
