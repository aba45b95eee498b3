#include "list_lines.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QPainter>
#include <array>
#include <algorithm>
#include <cmath>
#include <limits>

#include "contrast.h"
#include "readable_palette.h"

namespace toolkit {

namespace {

constexpr int Margem = 1;
// Up to this many characters a line is laid out whole, kerning and all.
constexpr qsizetype Curta = 1000;

}  // namespace

// Advances are added as whole numbers of 1/65536 pixel: one addition per
// character, with no rounding that a line of any length would notice.
class ListLines::Advances {
public:
    explicit Advances(const QFont& font) : font_(font), metrics_(font) {
        for (int c = 0; c < 256; ++c) latin1_[c] = fixed_point(metrics_.horizontalAdvance(QChar(c)));
    }

    const QFont& font() const { return font_; }

    qreal width(const QString& s) {
        if (s.size() <= Curta) return metrics_.horizontalAdvance(s);
        return real(until(s, 0, s.size(), std::numeric_limits<qint64>::max()).width);
    }

    // From character k on, the characters whose advances add up to no more
    // than the limit: where they end, and their width.
    struct Segment {
        qsizetype ending;
        qint64 width;
    };
    Segment until(const QString& s, qsizetype k, qsizetype ending, qint64 limit) {
        const char16_t* c = QStringView(s).utf16();
        qint64 x = 0;
        while (k < ending) {
            qsizetype after_value = k + 1;
            const qint64 advance = c[k] < 256 ? latin1_[c[k]] : other_advance(s, k, after_value);
            if (x + advance > limit) break;
            x += advance;
            k = after_value;
        }
        return {k, x};
    }

    static qint64 fixed_point(qreal px) { return qRound64(px * 65536); }
    static qreal real(qint64 fixed_point) { return fixed_point / 65536.0; }

private:
    // A character beyond Latin-1 at k (a pair of surrogates counts as one);
    // depois becomes the position after it.
    qint64 other_advance(const QString& s, qsizetype k, qsizetype& after_value) {
        if (s[k].isHighSurrogate() && after_value < s.size() && s[after_value].isLowSurrogate()) ++after_value;
        const QString character = s.mid(k, after_value - k);
        const auto found = others_.constFind(character);
        if (found != others_.cend()) return *found;
        return *others_.insert(character, fixed_point(metrics_.horizontalAdvance(character)));
    }

    QFont font_;
    QFontMetricsF metrics_;
    std::array<qint64, 256> latin1_{};
    QHash<QString, qint64> others_;
};

ListLines::Advances& ListLines::advances(const QFont& font) const {
    if (!advances_ || advances_->font() != font) advances_ = std::make_shared<Advances>(font);
    return *advances_;
}

ListLines::ListLines(QAbstractItemView* list) : QStyledItemDelegate(list) {
    // The widths are kept by item: they go when the items do.
    const auto forgets = [this] { widths_.clear(); };
    connect(list->model(), &QAbstractItemModel::modelAboutToBeReset, this, forgets);
    connect(list->model(), &QAbstractItemModel::rowsAboutToBeRemoved, this, forgets);
    connect(list->model(), &QAbstractItemModel::dataChanged, this, forgets);
}

QSize ListLines::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const {
    if (height_ == 0) {
        QStyleOptionViewItem line = option;
        initStyleOption(&line, index);
        line.text = QStringLiteral("X");
        const QWidget* list_widget = option.widget;
        height_ = (list_widget ? list_widget->style() : QApplication::style())
                      ->sizeFromContents(QStyle::CT_ItemViewItem, &line, QSize(), list_widget)
                      .height();
    }
    auto found_one = widths_.constFind(index.internalPointer());
    if (found_one == widths_.cend()) {
        const int width = Margem + static_cast<int>(std::ceil(advances(option.font).width(index.data().toString())));
        found_one = widths_.insert(index.internalPointer(), width);
    }
    return {*found_one, height_};
}

void ListLines::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const {
    QStyleOptionViewItem line = option;
    initStyleOption(&line, index);
    const QString text = line.text;
    line.text.clear();
    const QWidget* list_widget = option.widget;
    QStyle* style_name = list_widget ? list_widget->style() : QApplication::style();
    const QPalette::ColorGroup group = !(line.state & QStyle::State_Enabled) ? QPalette::Disabled
                                       : line.state & QStyle::State_Active  ? QPalette::Active
                                                                               : QPalette::Inactive;
    // The selected line readable on its highlight, and a focus outline
    // that shows; the style's is a faint tint.
    const bool focus = line.state & QStyle::State_HasFocus;
    line.state &= ~QStyle::State_HasFocus;
    line.palette.setColor(group, QPalette::Highlight,
                           with_contrast(line.palette.color(group, QPalette::Highlight),
                                        line.palette.color(group, QPalette::HighlightedText), 4.5));
    style_name->drawControl(QStyle::CE_ItemViewItem, &line, painter, list_widget);  // the selection
    if (focus) {
        painter->save();
        painter->setPen(focus_outline(line.palette, line.palette.color(group, QPalette::Base)));
        painter->drawRect(QRect(line.rect).adjusted(0, 0, -1, -1));
        painter->restore();
    }

    painter->save();
    painter->setFont(line.font);
    painter->setPen(line.palette.color(
        group, line.state & QStyle::State_Selected ? QPalette::HighlightedText : QPalette::Text));
    QRectF area = QRectF(line.rect).adjusted(Margem, 0, 0, 0);
    qsizetype start = 0;
    qsizetype ending = text.size();
    if (text.size() > Curta) {
        // The characters between the left and the right edge of what shows.
        const auto* view_of = qobject_cast<const QAbstractItemView*>(list_widget);
        QRectF visible = view_of ? QRectF(view_of->viewport()->rect()) : QRectF(line.rect);
        if (painter->hasClipping()) visible &= painter->clipBoundingRect();
        Advances& advances_list = advances(line.font);
        const auto before = advances_list.until(text, 0, text.size(), Advances::fixed_point(visible.left() - area.left()));
        const auto shown_part = advances_list.until(text, before.ending, text.size(), Advances::fixed_point(visible.width()));
        start = before.ending;
        // One more character, which the right edge cuts.
        ending = std::min(shown_part.ending + 2, text.size());
        area.setLeft(area.left() + Advances::real(before.width));
    }
    painter->drawText(area, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                      text.mid(start, ending - start));
    painter->restore();
}

}  // namespace toolkit
