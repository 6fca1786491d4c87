/*
 * Builds the prize-money sheet of one drawn competition from its draw files, loads the saved
 * inputs, and keeps the fund, each line's cumul and rest, and the suggested split up to date as
 * the window passes entries in. The constructor fixes the lines and rounds. ouverture() must run
 * next: it applies the paid flags of the kinds, which live one file per kind under the root's
 * CLASSIQUE folder and are shared by every competition, and then reads POINTAGE_INDEM.pickle. The
 * recompute methods always rebuild the totals from every line, and enregistre() writes the inputs
 * and then the published gains, which are null until every line balances.
 */
#include "games/feuille_indemnites.h"

#include "common/Erreur.h"
#include "common/ValueFile.h"
#include "draw/fichiers_du_tirage.h"
#include "shell/creneaux.h"
#include "stores/GESTION_BD_SQLITE_DATAC.h"

#include <QCborArray>
#include <QDir>
#include <QFileInfo>
#include <limits>

namespace {

// Saved inputs of the sheet, kept in the competition folder under the keys that ouverture() reads
// and enregistre() writes.
const QString POINTAGE = QStringLiteral("POINTAGE_INDEM.pickle");
const QString FINALE = QStringLiteral("FINALE");
constexpr int NB_LIGNES_MAX = 3; // the sheet handles lines A, B and C

// Integers become decimal text and any other value goes through QCborValue::toString, so a number
// or a missing key (an empty text) reads like a typed box.
QString en_texte(const QCborValue &v)
{
    if (v.isInteger())
        return QString::number(v.toInteger());
    return v.toString();
}

} // namespace

// The order of these titles matches the Genre enum, so titres_genres().at(g) is the title of kind
// g.
const std::array<QString, 3> &FeuilleIndemnites::titres_genres()
{
    static const std::array<QString, 3> t{QStringLiteral("Cadrage"), QStringLiteral("Barrage"),
                                          QStringLiteral("Rattrapage")};
    return t;
}

// " 12 " gives 12, while "12.5", "1 000" and "" give nothing.
std::optional<int> FeuilleIndemnites::entier(const QString &texte)
{
    bool ok = false;
    const int n = texte.trimmed().toInt(&ok);
    return ok ? std::optional<int>(n) : std::nullopt;
}

// Negative numbers and numbers above MONTANT_MAX are rejected too: "-5" and "1000000" give
// nothing, "0" gives 0.
std::optional<int> FeuilleIndemnites::montant(const QString &texte)
{
    const std::optional<int> n = entier(texte);
    return n && *n >= 0 && *n <= MONTANT_MAX ? n : std::nullopt;
}

// A blank or invalid dotation gives nothing, which never equals an int, and a line whose cumul is
// 0 never balances even when its dotation reads 0.
bool FeuilleIndemnites::Ligne::equilibree() const
{
    return dotation_active && cumul != 0 && montant(dotation) == cumul;
}

FeuilleIndemnites::FeuilleIndemnites(const QString &path_concours, const Paths &paths)
    : m_P(path_concours), m_paths(paths)
{
    const QString nom = QFileInfo(path_concours).fileName();
    // "concours12" gives "12", and any other folder name gives an empty number.
    m_numconcours = nom.startsWith(QStringLiteral("concours")) ? nom.mid(8) : QString();
    const tot_datac tot = GESTION_BD_SQLITE_DATAC::Gestion_bd_sqlite(path_concours).lecture_tous_les_datac();
    if (tot.isEmpty() || tot.first().isEmpty() || tot.first().first().isEmpty())
        throw CarreauError(QStringLiteral("Le tableau des indemnités demande un concours tiré."));
    // The teams are counted from line A's first round: a game that est_IMPAIR counts one team and
    // any other counts two, so 5 games of which 1 is odd make 9 teams.
    for (const datac &g : tot.first().first())
        m_nb_Eq += est_IMPAIR(g) ? 1 : 2;
    QList<QStringList> titres;
    for (const QCborValue &l : ValueFile::read(cheminJoint(path_concours, fichiers_du_tirage::TITRES), QCborArray()).toArray())
        titres.append(ValueFile::toStringList(l));
    // At most three lines are taken, and the loop stops at the first line with no round.
    for (int l = 0; l < std::min<int>(NB_LIGNES_MAX, int(tot.size())) && !tot.at(l).isEmpty(); ++l) {
        Ligne ligne;
        for (int t = 0; t < tot.at(l).size(); ++t) {
            Tour tour;
            // The last round of every line is titled FINALE whatever the titles file says; a title
            // missing from the file leaves an empty title.
            tour.titre = t == tot.at(l).size() - 1 ? FINALE : titres.value(l).value(t);
            tour.nb_parties = int(tot.at(l).at(t).size());
            ligne.tours.append(tour);
        }
        m_lignes.append(ligne);
    }
    // The kinds are listed in enum order, and only those that title at least one round of some
    // line.
    for (int g = Cadrage; g <= Rattrapage; ++g) {
        bool present = false;
        for (const Ligne &l : m_lignes)
            for (const Tour &t : l.tours)
                present = present || t.titre == titres_genres().at(g);
        if (present)
            m_genres.append(Genre(g));
    }
    // The management folder is the one named after the folder that holds the competition.
    const QString gestion = creneaux::dossier_gestion(QFileInfo(QFileInfo(path_concours).absolutePath()).fileName(), paths);
    const QCborValue dates = ValueFile::read(cheminJoint(gestion, creneaux::LIST_DATES + QStringLiteral(".pickle")));
    // The date is entry numconcours − 1 of the slot dates, so concours3 reads the third date.
    m_date = en_texte(dates.toArray().at(m_numconcours.toInt() - 1));
}

// These paths do not depend on the competition, so changing a kind's paid flag affects every
// competition.
QString FeuilleIndemnites::chemin_paye(Genre g) const
{
    static const std::array<QString, 3> noms{QStringLiteral("cadrage_paye.pickle"), QStringLiteral("barrage_paye.pickle"),
                                             QStringLiteral("rattrapage_paye.pickle")};
    return cheminJoint(cheminJoint(m_paths.racine(), QStringLiteral("CLASSIQUE")), noms.at(g));
}

void FeuilleIndemnites::ouverture()
{
    for (Genre g : m_genres) {
        const QString chemin = chemin_paye(g);
        // A missing flag file means paid and is created as true; isTrue() reads the null that
        // change_paye writes for unpaid as false.
        if (!ValueFile::exists(chemin)) {
            QDir().mkpath(QFileInfo(chemin).absolutePath());
            ValueFile::write(chemin, true);
        }
        m_paye[g] = ValueFile::read(chemin).isTrue();
    }
    // Rounds of unpaid kinds are disabled before the saved entries are loaded; with no POINTAGE
    // file the sheet keeps its defaults.
    applique_paye();
    const QString chemin = cheminJoint(m_P, POINTAGE);
    if (!ValueFile::exists(chemin))
        return;
    const QCborMap m = ValueFile::read(chemin).toMap();
    const auto texte = [&m](const QString &cle) { return en_texte(m.value(cle)); };
    m_part_equipe = texte(QStringLiteral("Entry_Part_Equipes"));
    m_dotation_club = texte(QStringLiteral("Entry_Part_Dotation_club"));
    // These totals are saved as integers but read through their text, so a missing or non-numeric
    // value counts 0.
    m_total_dotation = entier(texte(QStringLiteral("label_Total_Dotation_club"))).value_or(0);
    m_cumul_repartitions = entier(texte(QStringLiteral("label_Cumul_des_repartitions"))).value_or(0);
    m_reste_a_repartir = entier(texte(QStringLiteral("label_Reste_a_repartir"))).value_or(0);
    for (int l = 0; l < m_lignes.size(); ++l) {
        const QString X = LETTRES().at(l);
        Ligne &ligne = m_lignes[l];
        ligne.dotation = texte(QStringLiteral("Entry_ABC_%1_dotation").arg(X));
        const QStringList gains = ValueFile::toStringList(m.value(QStringLiteral("list_Entry_%1_gain_get").arg(X)));
        const QStringList etats = ValueFile::toStringList(m.value(QStringLiteral("list_Entry_%1_gain_state").arg(X)));
        for (int t = 0; t < ligne.tours.size(); ++t) {
            ligne.tours[t].gain = gains.value(t);
            // A missing state counts as "normal", so only a saved "disabled" turns a round's box
            // off.
            ligne.tours[t].actif = etats.value(t, QStringLiteral("normal")) != QStringLiteral("disabled");
        }
        ligne.cumul = entier(texte(QStringLiteral("label_Cumul_%1").arg(X))).value_or(0);
        ligne.reste = entier(texte(QStringLiteral("label_Reste_%1").arg(X))).value_or(0);
        ligne.cumul_finale = entier(texte(QStringLiteral("label_Cumul_FINALE_%1").arg(X))).value_or(0);
    }
}

// Ordinary rounds and FINALE match no kind and are always paid.
bool FeuilleIndemnites::genre_paye_du_titre(const QString &titre) const
{
    for (int g = Cadrage; g <= Rattrapage; ++g)
        if (titre == titres_genres().at(g))
            return m_paye.at(g);
    return true;
}

// Paid rounds are left as they are; this only disables and empties rounds of unpaid kinds.
void FeuilleIndemnites::applique_paye()
{
    for (Ligne &l : m_lignes)
        for (Tour &t : l.tours)
            if (!genre_paye_du_titre(t.titre)) {
                t.actif = false;
                t.gain.clear();
            }
}

// The constructor guarantees line A, so this is never vacuously true on an empty sheet.
bool FeuilleIndemnites::valide() const
{
    return std::all_of(m_lignes.cbegin(), m_lignes.cend(), [](const Ligne &l) { return l.equilibree(); });
}

bool FeuilleIndemnites::calcul_total_dotation()
{
    const std::optional<int> part = montant(m_part_equipe);
    const std::optional<int> club = montant(m_dotation_club);
    // Amounts are bounded; the product is computed wide all the same.
    const qint64 total = part && club ? qint64(*part) * m_nb_Eq + *club : -1;
    if (total < 0 || total > std::numeric_limits<int>::max()) {
        m_total_dotation = 0;
        return false;
    }
    m_total_dotation = int(total);
    for (Ligne &l : m_lignes)
        l.dotation_active = true;
    // The rest is taken from the sum of line dotations of the last recompute.
    m_reste_a_repartir = m_total_dotation - m_cumul_repartitions;
    return true;
}

void FeuilleIndemnites::raz_total_dotation()
{
    m_total_dotation = 0;
    for (Ligne &l : m_lignes)
        l.dotation_active = false;
}

// With active rounds paying 10 (8 games), 20 (4 games) and FINALE 50 (1 game), cumul is 80 + 80 +
// 50 = 210 and cumul_finale is 10 + 20 + 50 = 80.
void FeuilleIndemnites::calcul_cumul_et_reste(int l)
{
    Ligne &ligne = m_lignes[l];
    // Wide sums, held at the int's largest value: such a cumul never balances
    // a dotation, which is an amount.
    qint64 cumul = 0, cumul_finale = 0;
    for (Tour &t : ligne.tours) {
        if (!t.actif)
            continue;
        const std::optional<int> gain = montant(t.gain);
        // A text that is not an amount is emptied, while a blank box stays blank; both count 0.
        if (!gain && !t.gain.trimmed().isEmpty())
            t.gain.clear();
        const qint64 g = gain.value_or(0);
        cumul += g * t.nb_parties;
        const auto &genres = titres_genres();
        // Only rounds that are neither Cadrage, Barrage nor Rattrapage add to the final winner's
        // minimum, once each and not per game.
        if (std::find(genres.cbegin(), genres.cend(), t.titre) == genres.cend())
            cumul_finale += g;
    }
    constexpr qint64 plafond = std::numeric_limits<int>::max();
    ligne.cumul = int(std::min(cumul, plafond));
    ligne.cumul_finale = int(std::min(cumul_finale, plafond));
    // A disabled or invalid dotation counts 0 in both the line's rest and the sum over lines.
    const auto valeur = [](const Ligne &x) { return x.dotation_active ? montant(x.dotation).value_or(0) : 0; };
    ligne.reste = valeur(ligne) - ligne.cumul;
    // The sum of dotations is rebuilt over every line, not only line l, so it stays right
    // whichever line changed.
    m_cumul_repartitions = 0;
    for (const Ligne &x : m_lignes)
        m_cumul_repartitions += valeur(x);
    if (m_total_dotation != 0) {
        int b_plus_long = 0;
        // Line lengths are compared only when there are three lines; with two or one the split
        // does not use them.
        if (m_lignes.size() == 3)
            b_plus_long = m_lignes.at(1).tours.size() > m_lignes.at(2).tours.size()    ? 1
                          : m_lignes.at(1).tours.size() < m_lignes.at(2).tours.size() ? -1
                                                                                        : 0;
        m_suggestion = calcul_suggestion(m_total_dotation, int(m_lignes.size()), b_plus_long);
    }
    m_reste_a_repartir = m_total_dotation - m_cumul_repartitions;
}

QList<int> FeuilleIndemnites::calcul_suggestion(int F, int n, int b_plus_long)
{
    // One line (or none) takes the whole fund.
    if (n <= 1)
        return {F};
    int A = F * 75 / 100;
    if (n == 2) {
        // With two lines, A is 75% rounded down to a multiple of 5: F = 997 gives 747, then A =
        // 745 and B = 252.
        A -= A % 5;
        return {A, F - A};
    }
    const int R = F - A;
    int B = 0;
    int C = 0;
    // With three lines A keeps 75% and the rest is split 75/25 in favour of the longer of B and C:
    // F = 1000 gives A 750, then B 187 and C 63 when B is longer.
    if (b_plus_long > 0) {
        B = R * 75 / 100;
        C = R - B;
    } else if (b_plus_long < 0) {
        C = R * 75 / 100;
        B = R - C;
    } else {
        // Every euro is assigned: an odd one goes to line B.
        C = R * 50 / 100;
        // F = 1001 with lines of equal length gives A 750 and R 251, so C 125 and B 126.
        B = R - C;
    }
    return {A, B, C};
}

void FeuilleIndemnites::choisit_premier_tour_paye(int l, int k)
{
    Ligne &ligne = m_lignes[l];
    // An index out of range or a round of an unpaid kind leaves the line unchanged.
    if (k < 0 || k >= ligne.tours.size() || !genre_paye_du_titre(ligne.tours.at(k).titre))
        return;
    for (int t = 0; t < ligne.tours.size(); ++t) {
        Tour &tour = ligne.tours[t];
        // Every round before k is disabled and emptied; from k on, only rounds of paid kinds are
        // enabled.
        tour.actif = t >= k && genre_paye_du_titre(tour.titre);
        if (!tour.actif)
            tour.gain.clear();
    }
    calcul_cumul_et_reste(l);
}

void FeuilleIndemnites::change_paye(Genre g, bool paye)
{
    const QString chemin = chemin_paye(g);
    QDir().mkpath(QFileInfo(chemin).absolutePath());
    // False is written as CBOR null, which ouverture() reads back as unpaid through isTrue().
    ValueFile::write(chemin, paye ? QCborValue(true) : QCborValue(nullptr));
    m_paye[g] = paye;
    for (Ligne &l : m_lignes)
        for (Tour &t : l.tours)
            if (t.titre == titres_genres().at(g)) {
                t.actif = paye;
                // The gains of that kind are emptied whether the kind is being paid or unpaid, so
                // no stale amount survives.
                t.gain.clear();
            }
    m_reste_a_repartir = m_total_dotation - m_cumul_repartitions;
    // Recomputing every line also rebuilds the dotation sum, the suggestion and the rest to share.
    for (int l = 0; l < m_lignes.size(); ++l)
        calcul_cumul_et_reste(l);
}

QCborValue FeuilleIndemnites::tot_list_gains() const
{
    if (!valide())
        return QCborValue(nullptr);
    QCborArray lignes;
    for (const Ligne &l : m_lignes) {
        QCborArray gains;
        for (const Tour &t : l.tours)
            gains.append(t.actif ? t.gain.trimmed() : QString());
        lignes.append(gains);
    }
    return lignes;
}

void FeuilleIndemnites::enregistre() const
{
    QCborMap m;
    m.insert(QStringLiteral("Entry_Part_Equipes"), m_part_equipe);
    m.insert(QStringLiteral("Entry_Part_Dotation_club"), m_dotation_club);
    m.insert(QStringLiteral("label_Total_Dotation_club"), m_total_dotation);
    m.insert(QStringLiteral("label_Cumul_des_repartitions"), m_cumul_repartitions);
    m.insert(QStringLiteral("label_Reste_a_repartir"), m_reste_a_repartir);
    for (int l = 0; l < m_lignes.size(); ++l) {
        const QString X = LETTRES().at(l);
        const Ligne &ligne = m_lignes.at(l);
        QStringList gains;
        QStringList etats;
        for (const Tour &t : ligne.tours) {
            gains << t.gain;
            etats << (t.actif ? QStringLiteral("normal") : QStringLiteral("disabled"));
        }
        m.insert(QStringLiteral("Entry_ABC_%1_dotation").arg(X), ligne.dotation);
        // The colour is written for the window only; ouverture() does not read it back.
        m.insert(QStringLiteral("Entry_ABC_%1_dotation_bg").arg(X),
                 ligne.equilibree() ? QStringLiteral("lightgreen") : QStringLiteral("red"));
        m.insert(QStringLiteral("list_Entry_%1_gain_get").arg(X), ValueFile::fromStringList(gains));
        m.insert(QStringLiteral("list_Entry_%1_gain_state").arg(X), ValueFile::fromStringList(etats));
        m.insert(QStringLiteral("label_Cumul_%1").arg(X), ligne.cumul);
        m.insert(QStringLiteral("label_Reste_%1").arg(X), ligne.reste);
        m.insert(QStringLiteral("label_Cumul_FINALE_%1").arg(X), ligne.cumul_finale);
    }
    // The raw gain texts go into POINTAGE, while the GAINS file receives the trimmed gains, or
    // null when a line does not balance.
    ValueFile::write(cheminJoint(m_P, POINTAGE), m);
    ValueFile::write(cheminJoint(m_P, fichiers_du_tirage::GAINS), tot_list_gains());
}
