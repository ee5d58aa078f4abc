#include "app/searchhits.h"

#include "search/utf8text.h"

#include <QAbstractItemView>
#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QPainter>
#include <QTextDocument>

namespace holvane::app {

namespace {

QString fromUtf32(const std::u32string &text)
{
    return QString::fromStdString(search::encodeUtf8(text)).toHtmlEscaped();
}

void layOut(QTextDocument &doc, const QStyleOptionViewItem &option, const QModelIndex &index)
{
    doc.setDefaultFont(option.font);
    doc.setDocumentMargin(2);
    doc.setHtml(index.data(SearchHitModel::HtmlRole).toString());
    // Wrapped to the list's width, which a size query's option does not carry.
    int width = option.rect.width();
    if (const auto *view = qobject_cast<const QAbstractItemView *>(option.widget); view && width <= 0)
        width = view->viewport()->width();
    doc.setTextWidth(width > 0 ? width : -1);
}

} // namespace

QString hitHtml(const search::Hit &hit)
{
    const std::u32string snippet = search::decodeUtf8(hit.snippet);
    const auto start = std::min(static_cast<size_t>(hit.matchStart), snippet.size());
    const auto length = std::min(static_cast<size_t>(hit.matchLength), snippet.size() - start);
    return QStringLiteral("<b>") % QString::fromStdString(hit.title).toHtmlEscaped()
        % QStringLiteral("</b>　<span style=\"color:#606060\">")
        % QString::fromStdString(search::kindLabel(hit.kind)).toHtmlEscaped() % QStringLiteral("</span><br>")
        % fromUtf32(snippet.substr(0, start)) % QStringLiteral("<b style=\"color:#c00000\">")
        % fromUtf32(snippet.substr(start, length)) % QStringLiteral("</b>") % fromUtf32(snippet.substr(start + length));
}

void SearchHitModel::setHits(std::vector<search::Hit> hits)
{
    beginResetModel();
    m_hits = std::move(hits);
    endResetModel();
}

int SearchHitModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(m_hits.size());
}

QVariant SearchHitModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= static_cast<int>(m_hits.size()))
        return {};
    const search::Hit &hit = m_hits[static_cast<size_t>(index.row())];
    if (role == Qt::DisplayRole || role == Qt::ToolTipRole)
        return QString::fromStdString(hit.title + "（" + search::kindLabel(hit.kind) + "）" + hit.snippet);
    if (role == HtmlRole)
        return hitHtml(hit);
    return {};
}

void SearchHitDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    QStyleOptionViewItem item = option;
    initStyleOption(&item, index);
    item.text.clear();
    const QWidget *widget = option.widget;
    QStyle *style = widget ? widget->style() : QApplication::style();
    style->drawControl(QStyle::CE_ItemViewItem, &item, painter, widget);

    QTextDocument doc;
    layOut(doc, option, index);
    QAbstractTextDocumentLayout::PaintContext context;
    if (option.state & QStyle::State_Selected)
        context.palette.setColor(QPalette::Text, option.palette.color(QPalette::HighlightedText));
    painter->save();
    painter->translate(option.rect.topLeft());
    painter->setClipRect(option.rect.translated(-option.rect.topLeft()));
    doc.documentLayout()->draw(painter, context);
    painter->restore();
}

QSize SearchHitDelegate::sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    QTextDocument doc;
    layOut(doc, option, index);
    return QSize(static_cast<int>(doc.idealWidth()), static_cast<int>(doc.size().height()));
}

} // namespace holvane::app
