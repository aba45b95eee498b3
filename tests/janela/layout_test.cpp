// The window as it opens: every control with its kind, container, place,
// caption and flags, the looks, and the order of focus.

#include <QAbstractButton>
#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QTest>
#include <algorithm>
#include <cmath>

#include "calculo/grade.h"
#include "janela/frm_principal.h"

namespace {

// One control as the layout describes it, places and sizes in twips.
struct Esperado {
    QString name{};
    QString kind{};
    QString parent{};
    int left = 0, top = 0, width = 0, height = 0;
    QString caption{};
    bool hidden = false;
    bool disabled = false;
    bool checked = false;
    int max_length = 0;  // text boxes: 0 is no limit
    int tab_index = -1;  // controls that take the focus
};

QList<Esperado> layout() {
    QList<Esperado> t;
    t.append({"Frame3", "QFrame", "FrmPrincipal", 0, 120, 4455, 1935, ""});
    t.append({"Frame1", "QGroupBox", "FrmPrincipal", 120, 240, 4095, 735, "Qtde de Recursos"});
    const int lefts1[] = {120, 720, 1320, 2040, 2640, 3360};
    for (int k = 1; k <= 6; ++k)
        t.append({QString("Option%1").arg(k), "QRadioButton", "Frame1", lefts1[k - 1], 240, 500, 250,
                  QString::number(k), false, false, k == 4, 0, 95 - k});
    t.append({"Frame2", "QGroupBox", "FrmPrincipal", 120, 1200, 3255, 735, "Qtde de processos"});
    const int lefts2[] = {120, 600, 1200, 1800, 2400};
    for (int k = 1; k <= 5; ++k)
        t.append({QString("Option%1").arg(6 + k), "QRadioButton", "Frame2", lefts2[k - 1], 360, 500, 250,
                  QString::number(k), false, false, k == 3, 0, 88 - k});
    t.append({"btnCriar", "QPushButton", "FrmPrincipal", 3480, 1080, 840, 855, "&Ok", false, false, false, 0, 0});
    t.append({"FrameRecExistente", "QGroupBox", "FrmPrincipal", 4560, 0, 2475, 2055, "Recursos Existentes", false,
              true});
    const QPoint labels[] = {{120, 360}, {840, 360}, {120, 720}, {840, 720}, {120, 1080}, {840, 1080}};
    const int label_widths[] = {135, 255, 255, 375, 375, 495};
    const QPoint boxes[] = {{240, 360}, {960, 360}, {240, 720}, {960, 720}, {240, 1080}, {960, 1080}};
    for (int r = 1; r <= 6; ++r) {
        t.append({QString("lblRec%1").arg(r), "QLabel", "FrameRecExistente", labels[r - 1].x(), labels[r - 1].y(),
                  label_widths[r - 1], 240, QString::number(r), true});
        t.append({QString("txtR%1").arg(r), "QLineEdit", "FrameRecExistente", boxes[r - 1].x(), boxes[r - 1].y(),
                  500, 285, "", true, false, false, 2, r});
    }
    t.append({"btnOkRecExist", "QPushButton", "FrameRecExistente", 240, 1440, 1320, 495, "Ok", false, false, false,
              0, 7});
    t.append({"btnSair", "QPushButton", "FrmPrincipal", 7080, 240, 1215, 855, "&Sair", false, false, false, 0, 71});
    t.append({"btnNovo", "QPushButton", "FrmPrincipal", 7080, 1200, 1215, 855, "&Limpar", false, true, false, 0,
              70});
    t.append({"FrameAloCorrente", "QGroupBox", "FrmPrincipal", 0, 2160, 4400, 2535, "Alocação Corrente", false,
              true});
    t.append({"FrameRequisicoes", "QGroupBox", "FrmPrincipal", 120, 5400, 4400, 2775, "Requisições", false, true});
    for (int i = 1; i <= 5; ++i)
        for (int j = 1; j <= 6; ++j) {
            const int k = calculo::BoxNumber(i, j);
            int width = 500;
            if (k == 5) width = 615;
            if (i > 1 && j == 1) width = 495;
            t.append({QString("txtLinha%1").arg(k), "QLineEdit", "FrameAloCorrente", 120 + 480 * (j - 1),
                      600 + 360 * (i - 1), width, 285, "", true, false, false, k <= 3 ? 2 : 0, 7 + k});
            t.append({QString("txtReq%1").arg(k), "QLineEdit", "FrameRequisicoes", 120 + 480 * (j - 1),
                      600 + 360 * (i - 1), 500, 285, "", true, false, false, k <= 3 ? 2 : 0, 38 + k});
        }
    t.append({"btnFinalizaMC", "QPushButton", "FrameAloCorrente", 3120, 600, 1065, 1695, "Finalizar", false, false,
              false, 0, 38});
    t.append({"btnFinalizaMR", "QPushButton", "FrameRequisicoes", 3120, 600, 1185, 1815, "Finalizar", false, false,
              false, 0, 69});
    t.append({"lblDeaLock", "toolkit::AlertLabel", "FrmPrincipal", 120, 4800, 4095, 615, "DEALOCK", true});
    t.append({"LabelVD", "toolkit::ValueLabel", "FrmPrincipal", 120, 8280, 4335, 735, ""});
    t.append({"ListBox3", "QListWidget", "FrmPrincipal", 4560, 2160, 3735, 6975, "", false, false, false, 0, 95});
    return t;
}

int px(int twips) { return qRound(twips / 15.0); }

QString caption(const QWidget* w) {
    if (auto* g = qobject_cast<const QGroupBox*>(w)) return g->title();
    if (auto* b = qobject_cast<const QAbstractButton*>(w)) return b->text();
    if (auto* l = qobject_cast<const QLabel*>(w)) return l->text();
    if (auto* e = qobject_cast<const QLineEdit*>(w)) return e->text();
    return {};
}

bool takes_focus(const QWidget* w) { return w->focusPolicy() & Qt::TabFocus; }

// Of the option buttons only the checked one of each group takes Tab.
bool takes_tab(const Esperado& c) { return c.tab_index >= 0 && (!c.name.startsWith("Option") || c.checked); }

}  // namespace

class LayoutTest : public QObject {
    Q_OBJECT

private slots:
    void window();
    void controls_data();
    void controls();
    void nothing_else();
    void looks();
    void tab_chain();
    void dark_palette();

private:
    janela::FrmPrincipal janela_;
};

void LayoutTest::window() {
    QCOMPARE(janela_.objectName(), QString("FrmPrincipal"));
    QCOMPARE(janela_.windowTitle(), QString("DeadLock"));
    QCOMPARE(janela_.geometry(), QRect(204, 49, 573, 624));
    QCOMPARE(janela_.font().pointSizeF(), 8.25);
    // The face is installed with the program's packages; the layout's
    // texts fit with it.
    QCOMPARE(QFontInfo(janela_.font()).family(), QString("Liberation Sans"));
    QCOMPARE(QFontInfo(janela_.findChild<QWidget*>("ListBox3")->font()).family(), QString("Liberation Sans"));
    QCOMPARE(janela_.focusWidget(), janela_.findChild<QWidget*>("btnCriar"));
}

void LayoutTest::controls_data() {
    QTest::addColumn<Esperado>("c");
    for (const Esperado& c : layout()) QTest::newRow(qPrintable(c.name)) << c;
}

void LayoutTest::controls() {
    QFETCH(Esperado, c);
    const auto* w = janela_.findChild<QWidget*>(c.name);
    QVERIFY2(w, "missing");
    QCOMPARE(w->metaObject()->className(), c.kind);
    QCOMPARE(w->parentWidget()->objectName(), c.parent);
    QCOMPARE(w->geometry(), QRect(px(c.left), px(c.top), px(c.width), px(c.height)));
    QCOMPARE(caption(w), c.caption);
    QCOMPARE(w->isHidden(), c.hidden);
    QCOMPARE(w->testAttribute(Qt::WA_ForceDisabled), c.disabled);  // its own flag, whatever its frame's
    if (auto* b = qobject_cast<const QAbstractButton*>(w)) QCOMPARE(b->isChecked(), c.checked);
    if (auto* e = qobject_cast<const QLineEdit*>(w))
        QCOMPARE(e->maxLength(), c.max_length ? c.max_length : 32767);
    QCOMPARE(takes_focus(w), takes_tab(c));
}

void LayoutTest::nothing_else() {
    QStringList nomes;
    for (const auto* w : janela_.findChildren<QWidget*>())
        if (!w->objectName().isEmpty() && !w->objectName().startsWith("qt_")) nomes.append(w->objectName());
    QStringList esperados;
    for (const Esperado& c : layout()) esperados.append(c.name);
    nomes.sort();
    esperados.sort();
    QCOMPARE(nomes, esperados);
}

void LayoutTest::looks() {
    // Frame3 lies behind what it surrounds: siblings drawn later are on top.
    const auto filhos = janela_.children();
    const auto posicao = [&](const char* nome) { return filhos.indexOf(janela_.findChild<QObject*>(nome)); };
    QVERIFY(posicao("Frame3") < posicao("Frame1"));
    QVERIFY(posicao("Frame3") < posicao("Frame2"));
    QVERIFY(posicao("Frame3") < posicao("btnCriar"));
    const auto* frame3 = janela_.findChild<QFrame*>("Frame3");
    QCOMPARE(frame3->frameShape(), QFrame::Box);
    QCOMPARE(frame3->frameShadow(), QFrame::Sunken);

    const auto* aviso = janela_.findChild<QLabel*>("lblDeaLock");
    QVERIFY(aviso->autoFillBackground());
    QCOMPARE(aviso->palette().color(QPalette::Window), QColor(255, 0, 0));
    QCOMPARE(aviso->palette().color(QPalette::WindowText), QColor(255, 255, 0));
    QCOMPARE(aviso->frameShadow(), QFrame::Sunken);
    QCOMPARE(aviso->font().pointSizeF(), 24.0);
    QCOMPARE(aviso->font().weight(), QFont::Normal);
    QCOMPARE(aviso->alignment(), Qt::AlignCenter);

    const auto* vetor = janela_.findChild<QLabel*>("LabelVD");
    QVERIFY(vetor->autoFillBackground());
    QCOMPARE(vetor->palette().color(QPalette::Window), QColor(224, 224, 224));
    QCOMPARE(vetor->palette().color(QPalette::WindowText), QColor(0, 0, 0));
    QCOMPARE(vetor->frameShape(), QFrame::Box);
    QCOMPARE(vetor->lineWidth(), 1);
    QCOMPARE(vetor->font().pointSizeF(), 13.5);
    QCOMPARE(vetor->alignment(), Qt::AlignCenter);

    for (const char* nome : {"lblRec1", "lblRec6"})
        QVERIFY(janela_.findChild<QLabel*>(nome)->alignment() & Qt::AlignLeft);

    const auto* lista = janela_.findChild<QListWidget*>("ListBox3");
    QCOMPARE(lista->count(), 0);
    QCOMPARE(lista->selectionMode(), QAbstractItemView::SingleSelection);
    QCOMPARE(lista->horizontalScrollBarPolicy(), Qt::ScrollBarAsNeeded);
    QCOMPARE(lista->verticalScrollBarPolicy(), Qt::ScrollBarAsNeeded);
    QVERIFY(!lista->wordWrap());
    QCOMPARE(lista->font().pointSizeF(), 8.25);
}

void LayoutTest::tab_chain() {
    QList<QPair<int, QString>> esperados;
    for (const Esperado& c : layout())
        if (takes_tab(c)) esperados.append({c.tab_index, c.name});
    std::sort(esperados.begin(), esperados.end());
    QStringList ordem;
    for (const auto& e : esperados) ordem.append(e.second);

    // Once round the chain from the first control, keeping the controls
    // that can take the focus.
    QStringList cadeia;
    QWidget* w = janela_.findChild<QWidget*>(ordem.front());
    QVERIFY(w);
    int passos = 0;
    do {
        if (takes_focus(w) && w != &janela_) cadeia.append(w->objectName());
        w = w->nextInFocusChain();
        QVERIFY2(++passos < 1000, "the focus chain does not come round");
    } while (w->objectName() != ordem.front());
    QCOMPARE(cadeia, ordem);
}

namespace {

double luminancia(QColor c) {
    const auto canal = [](double v) { return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
    return 0.2126 * canal(c.redF()) + 0.7152 * canal(c.greenF()) + 0.0722 * canal(c.blueF());
}

double contraste(QColor a, QColor b) {
    const double la = luminancia(a);
    const double lb = luminancia(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// The text of a label as drawn: the pixel inside its border that stands
// out most from its background.
QColor drawn_text(QLabel* label) {
    const QImage imagem = label->grab().toImage();
    const QColor fundo = imagem.pixelColor(3, 3);
    QColor texto = fundo;
    for (int y = 3; y < imagem.height() - 3; ++y)
        for (int x = 3; x < imagem.width() - 3; ++x)
            if (contraste(imagem.pixelColor(x, y), fundo) > contraste(texto, fundo)) texto = imagem.pixelColor(x, y);
    return texto;
}

}  // namespace

// Under a dark desktop theme D stays dark on its grey, the warning yellow
// on red, and the rest takes the theme's colours.
void LayoutTest::dark_palette() {
    const QPalette antes = QApplication::palette();
    QPalette escura;
    escura.setColor(QPalette::Window, QColor(45, 45, 45));
    escura.setColor(QPalette::WindowText, Qt::white);
    escura.setColor(QPalette::Base, QColor(30, 30, 30));
    escura.setColor(QPalette::Text, Qt::white);
    escura.setColor(QPalette::Button, QColor(53, 53, 53));
    escura.setColor(QPalette::ButtonText, Qt::white);
    QApplication::setPalette(escura);
    QCoreApplication::processEvents();

    auto* vetor = janela_.findChild<QLabel*>("LabelVD");
    vetor->setText("D = (  1   1   )");
    const QColor cinza = vetor->grab().toImage().pixelColor(3, 3);
    QCOMPARE(cinza, QColor(224, 224, 224));
    const double d = contraste(drawn_text(vetor), cinza);
    QVERIFY2(d >= 4.5, qPrintable(QString::number(d)));

    auto* aviso = janela_.findChild<QLabel*>("lblDeaLock");
    QCOMPARE(aviso->palette().color(QPalette::Window), QColor(255, 0, 0));
    QCOMPARE(aviso->palette().color(QPalette::WindowText), QColor(255, 255, 0));
    for (const char* nome : {"Frame1", "txtR1", "btnCriar", "ListBox3", "lblRec1"}) {
        const QPalette cores = janela_.findChild<QWidget*>(nome)->palette();
        QCOMPARE(cores.color(QPalette::Window), escura.color(QPalette::Window));
        QCOMPARE(cores.color(QPalette::Text), Qt::white);
    }
    vetor->setText({});
    QApplication::setPalette(antes);
}

QTEST_MAIN(LayoutTest)
#include "layout_test.moc"
