// The faces the programs draw in, on a system that has no fonts but those
// the package depends on: the window's own face, and the desktop's
// sans-serif face that the message boxes, the help and Qt's dialogs use,
// which must be proportional (with Liberation alone, fontconfig's
// sans-serif was Liberation Mono).

#include <QApplication>
#include <QFontInfo>
#include <QLabel>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <vector>
#include <string>
#include <filesystem>

#include "toolkit/face.h"
#include "toolkit/msgbox.h"

class FaceTest : public QObject {
    Q_OBJECT

private slots:
    void window_face();
    void desktop_face();
    void message_box_face();
};

namespace {

namespace fs = std::filesystem;

// The font files of the package's font dependencies.
std::vector<fs::path> font_files() {
    std::vector<fs::path> files;
    FILE* listing = ::popen("dpkg -L " FONT_PACKAGES, "r");
    if (!listing) return files;
    char line[4096];
    while (std::fgets(line, sizeof line, listing)) {
        const fs::path file = std::string(line, std::strlen(line) - 1);
        if (file.extension() == ".ttf" || file.extension() == ".otf") files.push_back(file);
    }
    ::pclose(listing);
    return files;
}

// A fontconfig setup with those files only (linked into one folder: other
// packages put theirs beside them), and the system's rules (aliases,
// preferences) in their order, but those that add folders of their own.
void limit_fontconfig(const fs::path& folder) {
    fs::create_directory(folder / "fonts");
    for (const fs::path& file : font_files()) fs::create_symlink(file, folder / "fonts" / file.filename());
    std::vector<fs::path> rules;
    for (const auto& entry : fs::directory_iterator("/etc/fonts/conf.d")) {
        std::ifstream in(entry.path());
        const std::string text{std::istreambuf_iterator<char>(in), {}};
        if (entry.path().extension() == ".conf" && text.find("<dir") == std::string::npos)
            rules.push_back(entry.path());
    }
    std::sort(rules.begin(), rules.end());

    const fs::path conf = folder / "fonts.conf";
    std::ofstream out(conf);
    out << "<?xml version=\"1.0\"?>\n<!DOCTYPE fontconfig SYSTEM \"fonts.dtd\">\n<fontconfig>\n";
    out << "  <dir>" << (folder / "fonts").string() << "</dir>\n";
    out << "  <cachedir>" << (folder / "cache").string() << "</cachedir>\n";
    for (const fs::path& r : rules) out << "  <include>" << r.string() << "</include>\n";
    out << "</fontconfig>\n";
    qputenv("FONTCONFIG_FILE", QByteArray::fromStdString(conf.string()));
}

bool sans_serif(const QFontInfo& face) { return !face.fixedPitch() && face.family().contains("Sans"); }

}  // namespace

void FaceTest::window_face() {
    QCOMPARE(QFontInfo(toolkit::program_face()).family(), QString("Liberation Sans"));
}

void FaceTest::desktop_face() {
    const QFontInfo face(QApplication::font());
    QVERIFY2(sans_serif(face), qPrintable(face.family()));
}

void FaceTest::message_box_face() {
    QString family;
    bool proportional = false;
    QTimer look;
    look.setInterval(10);
    connect(&look, &QTimer::timeout, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box || !box->isVisible()) return;
        look.stop();
        if (const auto* text = box->findChild<QLabel*>("qt_msgbox_label")) {
            const QFontInfo face(text->font());
            family = face.family();
            proportional = sans_serif(face);
        }
        box->close();
    });
    look.start();
    toolkit::MsgBox("Bem vindo ao programa de calculo DEADLOCK");
    QVERIFY2(proportional, qPrintable(family));
}

int main(int argc, char* argv[]) {
    const QTemporaryDir folder;
    if (!folder.isValid()) return 1;
    limit_fontconfig(folder.path().toStdString());  // before Qt reads the fonts
    QApplication app(argc, argv);
    FaceTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "face_test.moc"
