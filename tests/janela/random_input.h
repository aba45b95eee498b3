#pragma once
// Random choices, repeatable by sequence number, and the texts a user may type or paste, of every kind the
// boxes can receive.

#include <QList>
#include <QString>
#include <cstdint>
#include <random>

class RandomInput {
public:
    explicit RandomInput(std::uint64_t sequence) : rng_(sequence) {}

    int below(int n) { return static_cast<int>(rng_() % static_cast<std::uint64_t>(n)); }
    int between(int lo, int hi) { return lo + below(hi - lo + 1); }
    bool chance(int percent) { return below(100) < percent; }
    template <class T>
    const T& pick(const QList<T>& items) {
        return items[below(static_cast<int>(items.size()))];
    }

    // Each call draws its numbers in one order, so that a sequence number
    // gives the same texts whatever the compiler.

    // A short text: whole numbers, signs, periods, blanks, letters, the
    // finished mark, non-Latin text, control characters, numbers beyond 16
    // bits or beyond a double, or nothing. No tab: typed, it would move the
    // focus.
    QString text() {
        const QString number = QString::number(between(0, 20));
        switch (below(11)) {
        case 0:
            return number;
        case 1:
            return (chance(50) ? "-" : "+") + number;
        case 2:
            return pick(QList<QString>{"0.5", "2.", ".75", "1.25", "-0.4", "0.6", "1.5", "2.5", "."});
        case 3: {
            const int before = below(3);
            return QString(before, ' ') + number + QString(below(3), ' ');
        }
        case 4:
            return pick(QList<QString>{"abc", "x1", "1a", "ZZ", "e5", "dez"});
        case 5:
            return pick(QList<QString>{" *", "*", " * ", "**", "* "});
        case 6:
            return pick(QList<QString>{"Ωμέγα", "日本語", "русский", "😀", "𝟙𝟚", "٣٤", "ação", "«»º", "ÇÃ",
                                       // invisible: a zero-width space, a soft hyphen, a private-use one
                                       "1\u200b", "\u00ad2", "\ue000"});
        case 7:
            return pick(QList<QString>{"\x01", "\x02\x07", "\x1b", "\x7f", "\b", "\r", "\n", "3\b", "\x01" "4"});
        case 8:
            return pick(QList<QString>{"32767", "32768", "-32768", "-32769", "99999", "1e5", "inf", "nan", "0x10",
                                       "1" + QString(400, '0'), "16384", "-16385"});
        case 9:
            return mixed(between(1, 20));
        default:
            return {};
        }
    }

    // A text of this many characters: digits that overflow, zeros before a
    // 1, blanks before a number, or a mix of every kind of character.
    QString long_text(int length) {
        switch (below(4)) {
        case 0:
            return QString(length, '9');
        case 1:
            return QString(length - 1, '0') + '1';
        case 2:
            return QString(length - 1, ' ') + '7';
        default:
            return mixed(length);
        }
    }

private:
    QString mixed(int length) {
        // One code point each; the last two take two UTF-16 units.
        static const QList<QString> characters = [] {
            QList<QString> c;
            for (const char* s : {"0", "1", "2", "3", "5", "7", "9", "-", "+", ".", ",", " ", "*", "a", "x", "Z",
                                  "e", "\x01", "\x08", "\x0d", "\x1b", "\x7f", "Ç", "ã", "«", "º", "Ω", "ж", "日",
                                  "٣", "\u200b", "\ue000", "😀", "𝟙"})
                c.append(QString::fromUtf8(s));
            return c;
        }();
        QString t;
        for (int k = 0; k < length; ++k) t += pick(characters);
        return t;
    }

    std::mt19937_64 rng_;
};
