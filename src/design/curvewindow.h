#pragma once

#include "design/curvestudy.h"

#include <QWidget>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;

namespace holvane::app {
class AppContext;
}

namespace holvane::design {

class CurvePlot;

// "参数曲线": an item's result plotted against one of its parameters over a
// range, the others at the values of the parameter grid. A window of its
// own, owned by the main window; the stage hands it the item when opened.
class CurveWindow : public QWidget {
    Q_OBJECT
public:
    CurveWindow(app::AppContext &context, QWidget *owner);

    // The item: the calculator's caption, its formula, the grid's value
    // texts (one per variable) and the legend of the variables, if any.
    // Keeps the chosen parameter when the new item has it, and draws.
    void setItem(const QString &caption, const std::string &formula, const std::vector<std::string> &valueTexts,
        const std::string &legend = {});

    // The handlers.
    void chooseParameter(int index);
    void draw();
    void copyData();

    CurvePlot *plot() const { return m_plot; }
    // What "复制数据" copies: empty without a curve.
    QString dataText() const;
    // The curve shown, as the design report prints it: "y (unit) 随 x (unit)
    // 的变化（from 至 to）"; empty without a curve.
    QString reportCaption() const;

private:
    app::AppContext &m_context;
    CurveStudy m_study;
    formula::Curve m_curve;
    int m_varying = -1;

    QLabel *m_formula = nullptr;
    QComboBox *m_parameter = nullptr;
    QLineEdit *m_from = nullptr;
    QLineEdit *m_to = nullptr;
    QSpinBox *m_points = nullptr;
    QPushButton *m_copy = nullptr;
    CurvePlot *m_plot = nullptr;
};

} // namespace holvane::design
