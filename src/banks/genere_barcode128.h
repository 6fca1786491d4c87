#pragma once

#include <QHash>
#include <QString>
#include <QStringList>

// Code 128 bar codes (ISO/IEC 15417): the bar pattern of a text, and its
// picture as a one-bit PNG, one pixel a module.
class Code128
{
public:
    // The symbol values of a set: a character (sets A and B) or a pair of
    // digits (set C), and the special symbols by name ("START B", "Code C",
    // "STOP", ...).
    using CharSet = QHash<QString, int>;

    Code128();

    const CharSet &CharSetA() const { return m_A; }
    const CharSet &CharSetB() const { return m_B; }
    const CharSet &CharSetC() const { return m_C; }
    // The 11-module pattern of each value 0 to 106, "1" a bar, "0" a space.
    static const QStringList &ValueEncodings();

    // The bar pattern: start symbol, symbols, check symbol, stop symbol and
    // the final bar "11". Set C for runs of four digits or more, set B
    // otherwise, set A only from a control character on. Throws CarreauError
    // for an empty text or a character beyond ASCII 127.
    QString makeCode(const QString &code) const;

    // Writes the picture of `value` into the folder as `value`.<extension in
    // lower case> (its name made safe for a file name), in that format: a
    // white margin of 8 modules, then `pixels` columns a module, `height`
    // pixels high. Throws CarreauError when it cannot be encoded or saved.
    void getImage(const QString &chemin_dossier_CB, const QString &value, int height = 50,
                  const QString &extension = QStringLiteral("PNG"), int pixels = 1) const;

    // The file getImage writes.
    static QString nom_fichier(const QString &value, const QString &extension);

private:
    CharSet m_A;
    CharSet m_B;
    CharSet m_C;
};

// The picture of a licence number in the folder: 30 pixels high, PNG, two
// pixels a module (a reader does not read bars of one pixel reliably).
constexpr int PIXELS_PAR_MODULE = 2;
void generate_code(const QString &licence, const QString &chemin_dossier_CB);
