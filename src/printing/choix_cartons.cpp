/*
 * Reads what the organizer types for scorecard printing and cuts the scorecard arguments down to
 * match. Pool numbers come from the first game of each pair in the first round. The typed list is
 * checked against those numbers, and des_poules() then keeps the matching pairs;
 * lecture_nb_feuilles() and vierges() do the same for blank sheets. Each reader returns either its
 * value or a message.
 */
#include "printing/choix_cartons.h"

#include <QRegularExpression>
#include <algorithm>

namespace choix_cartons {

namespace {

// QString::toInt gives 0 for text that is not a number, which the callers treat as no pool.
int numero_poule(const datac &g) { return g.value(champ::numPoule).trimmed().toInt(); }

// A pool number of at most four digits; 0 when it is not one.
int nombre(const QString &texte)
{
    static const QRegularExpression chiffres(QStringLiteral("^\\d{1,4}$"));
    // The text "0" matches yet gives 0, so it is refused like any non-number; five or more digits
    // also give 0.
    return chiffres.match(texte).hasMatch() ? texte.toInt() : 0;
}

} // namespace

QList<int> numeros_des_poules(const tour_datac &premier_tour)
{
    QList<int> poules;
    // Games come in pairs, and only the first game of each pair is read; a last game without a
    // partner is ignored.
    for (qsizetype y = 0; y + 1 < premier_tour.size(); y += 2)
        if (const int p = numero_poule(premier_tour.at(y)); p > 0 && !poules.contains(p))
            poules.append(p);
    return poules;
}

std::variant<QList<int>, QString> lecture_poules(const QString &texte, const QList<int> &poules)
{
    static const QRegularExpression separateurs(QStringLiteral("[\\s,;]+"));
    static const QRegularExpression tiret(QStringLiteral("\\s*(?:-|à)\\s*"));
    // A range keeps its parts together before the words are split.
    QString t = texte.trimmed();
    // Turns "5 à 8" into "5-8", so the split below keeps the range as one word.
    t.replace(tiret, QStringLiteral("-"));
    const QStringList mots = t.split(separateurs, Qt::SkipEmptyParts);
    if (mots.isEmpty())
        return QStringLiteral(" Aucune poule choisie ");
    QList<int> choisies;
    for (const QString &mot : mots) {
        const QStringList bornes = mot.split(QLatin1Char('-'));
        const int de = nombre(bornes.value(0));
        // A word with two hyphens gets a = 0, which the test below refuses.
        const int a = bornes.size() == 2 ? nombre(bornes.value(1)) : bornes.size() == 1 ? de : 0;
        if (de == 0 || a < de)
            return QStringLiteral(" « %1 » n'est pas un numéro de poule ").arg(mot);
        // Every number in the range must exist: "3-9" with no pool 7 reports 7 after pools 3 to 6
        // have been taken.
        for (int p = de; p <= a; ++p) {
            if (!poules.contains(p))
                return QStringLiteral(" La poule n° %1 n'existe pas ").arg(p);
            if (!choisies.contains(p))
                choisies.append(p);
        }
    }
    // For example, "8, 5-6; 5" gives 8, 5, 6 and then, once sorted, 5, 6, 8.
    std::sort(choisies.begin(), choisies.end());
    return choisies;
}

Imprime_CartonPoules_avec_traits_vierge::Arguments des_poules(Imprime_CartonPoules_avec_traits_vierge::Arguments a,
                                                              const QList<int> &choisies)
{
    tour_datac gardees;
    // Keeps both games of each pair whose first game is in a chosen pool.
    for (qsizetype y = 0; y + 1 < a.datac_partie_0.size(); y += 2)
        if (choisies.contains(numero_poule(a.datac_partie_0.at(y)))) {
            gardees.append(a.datac_partie_0.at(y));
            gardees.append(a.datac_partie_0.at(y + 1));
        }
    a.datac_partie_0 = gardees;
    return a;
}

std::variant<int, QString> lecture_nb_feuilles(const QString &texte)
{
    const int n = nombre(texte.trimmed());
    if (n < 1 || n > NB_FEUILLES_MAX)
        return QStringLiteral(" Nombre de feuilles : de 1 à %1 ").arg(NB_FEUILLES_MAX);
    return n;
}

Imprime_CartonPoules_avec_traits_vierge::Arguments vierges(Imprime_CartonPoules_avec_traits_vierge::Arguments a,
                                                           int nb_feuilles)
{
    a.datac_partie_0.clear();
    a.motif.clear();
    // Three cards per sheet, so 4 sheets make 12 blank cards.
    a.cartons_vierges = 3 * nb_feuilles;
    return a;
}

} // namespace choix_cartons
