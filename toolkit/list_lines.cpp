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
    explicit Advances(const QFont& font) : fonte_(font), medidas_(font) {
        for (int c = 0; c < 256; ++c) latin1_[c] = fixed_point(medidas_.horizontalAdvance(QChar(c)));
    }

    const QFont& font() const { return fonte_; }

    qreal width(const QString& s) {
        if (s.size() <= Curta) return medidas_.horizontalAdvance(s);
        return real(until(s, 0, s.size(), std::numeric_limits<qint64>::max()).largura);
    }

    // From character k on, the characters whose advances add up to no more
    // than the limit: where they end, and their width.
    struct Segment {
        qsizetype fim;
        qint64 largura;
    };
    Segment until(const QString& s, qsizetype k, qsizetype fim, qint64 limite) {
        const char16_t* c = QStringView(s).utf16();
        qint64 x = 0;
        while (k < fim) {
            qsizetype depois = k + 1;
            const qint64 avanco = c[k] < 256 ? latin1_[c[k]] : other_advance(s, k, depois);
            if (x + avanco > limite) break;
            x += avanco;
            k = depois;
        }
        return {k, x};
    }

    static qint64 fixed_point(qreal px) { return qRound64(px * 65536); }
    static qreal real(qint64 fixed_point) { return fixed_point / 65536.0; }

private:
    // A character beyond Latin-1 at k (a pair of surrogates counts as one);
    // depois becomes the position after it.
    qint64 other_advance(const QString& s, qsizetype k, qsizetype& depois) {
        if (s[k].isHighSurrogate() && depois < s.size() && s[depois].isLowSurrogate()) ++depois;
        const QString caractere = s.mid(k, depois - k);
        const auto achado = outros_.constFind(caractere);
        if (achado != outros_.cend()) return *achado;
        return *outros_.insert(caractere, fixed_point(medidas_.horizontalAdvance(caractere)));
    }

    QFont fonte_;
    QFontMetricsF medidas_;
    std::array<qint64, 256> latin1_{};
    QHash<QString, qint64> outros_;
};

ListLines::Advances& ListLines::advances(const QFont& font) const {
    if (!avancos_ || avancos_->font() != font) avancos_ = std::make_shared<Advances>(font);
    return *avancos_;
}

ListLines::ListLines(QAbstractItemView* list) : QStyledItemDelegate(list) {
    // The widths are kept by item: they go when the items do.
    const auto esquece = [this] { larguras_.clear(); };
    connect(list->model(), &QAbstractItemModel::modelAboutToBeReset, this, esquece);
    connect(list->model(), &QAbstractItemModel::rowsAboutToBeRemoved, this, esquece);
    connect(list->model(), &QAbstractItemModel::dataChanged, this, esquece);
}

QSize ListLines::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const {
    if (altura_ == 0) {
        QStyleOptionViewItem linha = option;
        initStyleOption(&linha, index);
        linha.text = QStringLiteral("X");
        const QWidget* lista = option.widget;
        altura_ = (lista ? lista->style() : QApplication::style())
                      ->sizeFromContents(QStyle::CT_ItemViewItem, &linha, QSize(), lista)
                      .height();
    }
    auto achada = larguras_.constFind(index.internalPointer());
    if (achada == larguras_.cend()) {
        const int largura = Margem + static_cast<int>(std::ceil(advances(option.font).width(index.data().toString())));
        achada = larguras_.insert(index.internalPointer(), largura);
    }
    return {*achada, altura_};
}

void ListLines::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const {
    QStyleOptionViewItem linha = option;
    initStyleOption(&linha, index);
    const QString texto = linha.text;
    linha.text.clear();
    const QWidget* lista = option.widget;
    QStyle* estilo = lista ? lista->style() : QApplication::style();
    const QPalette::ColorGroup grupo = !(linha.state & QStyle::State_Enabled) ? QPalette::Disabled
                                       : linha.state & QStyle::State_Active  ? QPalette::Active
                                                                               : QPalette::Inactive;
    // The selected line readable on its highlight, and a focus outline
    // that shows; the style's is a faint tint.
    const bool foco = linha.state & QStyle::State_HasFocus;
    linha.state &= ~QStyle::State_HasFocus;
    linha.palette.setColor(grupo, QPalette::Highlight,
                           with_contrast(linha.palette.color(grupo, QPalette::Highlight),
                                        linha.palette.color(grupo, QPalette::HighlightedText), 4.5));
    estilo->drawControl(QStyle::CE_ItemViewItem, &linha, painter, lista);  // the selection
    if (foco) {
        painter->save();
        painter->setPen(focus_outline(linha.palette, linha.palette.color(grupo, QPalette::Base)));
        painter->drawRect(QRect(linha.rect).adjusted(0, 0, -1, -1));
        painter->restore();
    }

    painter->save();
    painter->setFont(linha.font);
    painter->setPen(linha.palette.color(
        grupo, linha.state & QStyle::State_Selected ? QPalette::HighlightedText : QPalette::Text));
    QRectF area = QRectF(linha.rect).adjusted(Margem, 0, 0, 0);
    qsizetype inicio = 0;
    qsizetype fim = texto.size();
    if (texto.size() > Curta) {
        // The characters between the left and the right edge of what shows.
        const auto* vista = qobject_cast<const QAbstractItemView*>(lista);
        QRectF visivel = vista ? QRectF(vista->viewport()->rect()) : QRectF(linha.rect);
        if (painter->hasClipping()) visivel &= painter->clipBoundingRect();
        Advances& avancos = advances(linha.font);
        const auto antes = avancos.until(texto, 0, texto.size(), Advances::fixed_point(visivel.left() - area.left()));
        const auto mostra = avancos.until(texto, antes.fim, texto.size(), Advances::fixed_point(visivel.width()));
        inicio = antes.fim;
        // One more character, which the right edge cuts.
        fim = std::min(mostra.fim + 2, texto.size());
        area.setLeft(area.left() + Advances::real(antes.largura));
    }
    painter->drawText(area, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                      texto.mid(inicio, fim - inicio));
    painter->restore();
}

}  // namespace toolkit
