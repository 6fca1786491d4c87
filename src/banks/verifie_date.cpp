#include "banks/verifie_date.h"

#include <QDate>

namespace {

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
    return QDate(d.mid(6, 4).toInt(), d.mid(3, 2).toInt(), d.mid(0, 2).toInt()).isValid();
}
