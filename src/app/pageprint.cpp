#include "app/pageprint.h"

#include "app/messageservice.h"
#include "app/startup.h"

#include <QAction>
#include <QFile>
#include <QFileDialog>
#include <QPageLayout>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QTextDocument>
#include <QToolBar>

#include <memory>

namespace holvane::app {

namespace {

void setA4(QPrinter &printer, const QString &title)
{
    printer.setPageLayout(QPageLayout(
        QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(15, 15, 15, 15), QPageLayout::Millimeter));
    printer.setDocName(title);
}

} // namespace

void printTextPage(const QTextDocument &page, const QString &title, QPrinter &printer)
{
    printer.setDocName(title);
    // The page is laid out in screen pixels; on paper its font keeps the
    // size it has on a 96 dpi screen, not the printer's tiny pixels. The copy
    // asks the page for its pictures.
    std::unique_ptr<QTextDocument> paper(page.clone(const_cast<QTextDocument *>(&page)));
    QFont font = paper->defaultFont();
    if (font.pixelSize() > 0) {
        font.setPointSizeF(font.pixelSize() * 72.0 / 96.0);
        paper->setDefaultFont(font);
    }
    paper->print(&printer);
}

bool exportPdf(const PrintPainter &paint, const QString &file, const QString &title)
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(file);
    setA4(printer, title);
    paint(printer);
    return QFile::exists(file) && QFile(file).size() > 0;
}

void previewPrint(QWidget *parent, const QString &title, const PrintPainter &paint, MessageService &messages)
{
    auto *dialog = new QPrintPreviewDialog(parent);
    dialog->setObjectName(QStringLiteral("PagePreview"));
    dialog->setWindowTitle(title);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    setA4(*dialog->printer(), title);
    QObject::connect(
        dialog, &QPrintPreviewDialog::paintRequested, dialog, [paint](QPrinter *printer) { paint(*printer); });
    if (auto *tools = dialog->findChild<QToolBar *>()) {
        QAction *pdf = tools->addAction(QStringLiteral("导出PDF"));
        pdf->setObjectName(QStringLiteral("exportPdf"));
        QObject::connect(pdf, &QAction::triggered, dialog, [dialog, paint, title, &messages] {
            const QString file = QFileDialog::getSaveFileName(
                dialog, QStringLiteral("导出PDF"), title + QStringLiteral(".pdf"), QStringLiteral("PDF (*.pdf)"));
            if (!file.isEmpty() && !exportPdf(paint, file, title))
                messages.inform(QStringLiteral("无法写入文件“%1”。").arg(file), QString::fromUtf8(kProgramTitle));
        });
    }
    dialog->open();
}

} // namespace holvane::app
