/*
 * Checks and reads date text. voir_si_date_correcte reshapes a typed date into DD/MM/YYYY and
 * checks only its shape. date_du_calendrier checks that form against the calendar through QDate.
 * jour_de_naissance reads looser birth-date text into a QDate. All of them rely on chiffres, which
 * accepts ASCII digits only.
 */
#include "banks/verifie_date.h"

#include <QDate>

namespace {

// True when every character is 0 to 9; an empty view gives true.
bool chiffres(QStringView texte)
{
    for (const QChar c : texte)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    return true;
}

} // namespace

QString voir_si_date_correcte(const QString &mot)
{
    QString date;
    if (mot.size() == 8 && chiffres(mot))
        date = mot.left(2) + QLatin1Char('/') + mot.mid(2, 2) + QLatin1Char('/') + mot.mid(4);
    else if (mot.size() == 10)
        date = QString(mot).replace(QLatin1Char('-'), QLatin1Char('/'));
    else
        return DATE_INCORRECTE;
    // Ten characters in another layout fail here: 2000-01-01 becomes 2000/01/01, whose third
    // character is not a slash.
    const QStringView d(date);
    const bool forme = chiffres(d.mid(0, 2)) && d.at(2) == QLatin1Char('/') && chiffres(d.mid(3, 2))
                       && d.at(5) == QLatin1Char('/') && chiffres(d.mid(6, 4));
    return forme ? date : DATE_INCORRECTE;
}

bool date_du_calendrier(const QString &date)
{
    if (date.size() != 10)
        return false;
    const QStringView d(date);
    if (!chiffres(d.mid(0, 2)) || !chiffres(d.mid(3, 2)) || !chiffres(d.mid(6, 4)))
        return false;
    // QDate takes year, month and day, the reverse of the stored order.
    return QDate(d.mid(6, 4).toInt(), d.mid(3, 2).toInt(), d.mid(0, 2).toInt()).isValid();
}

QDate jour_de_naissance(QStringView texte)
{
    texte = texte.trimmed();
    if (texte.size() == 8 && chiffres(texte))
        return QDate(texte.mid(4).toInt(), texte.mid(2, 2).toInt(), texte.first(2).toInt());
    // Three groups of digits between one kind of separator.
    QStringView groupes[3];
    QChar separateur;
    qsizetype debut = 0;
    int n = 0;
    // The loop runs one step past the end, so the last group is closed as if by a separator.
    for (qsizetype i = 0; i <= texte.size(); ++i) {
        if (i < texte.size() && texte.at(i).isDigit() && texte.at(i).unicode() < 128)
            continue;
        // Refused: a fourth group, an empty one (a leading, trailing or doubled separator), or one
        // of more than four digits.
        if (n == 3 || i == debut || i - debut > 4)
            return QDate();
        if (i < texte.size()) {
            const QChar c = texte.at(i);
            if ((c != u'/' && c != u'-' && c != u'.') || (n > 0 && c != separateur))
                return QDate();
            separateur = c;
        }
        groupes[n++] = texte.sliced(debut, i - debut);
        debut = i + 1;
    }
    if (n != 3)
        return QDate();
    // Four digits first gives YYYY-MM-DD, and four digits last gives D/M/YYYY, so 1.2.1950 is
    // QDate(1950, 2, 1); 12/12/12 fits neither.
    if (groupes[0].size() == 4 && groupes[1].size() <= 2 && groupes[2].size() <= 2)
        return QDate(groupes[0].toInt(), groupes[1].toInt(), groupes[2].toInt());
    if (groupes[2].size() == 4 && groupes[0].size() <= 2 && groupes[1].size() <= 2)
        return QDate(groupes[2].toInt(), groupes[1].toInt(), groupes[0].toInt());
    return QDate();
}
