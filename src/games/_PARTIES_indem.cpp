// The "Indem" menu of the games window: the prize-money sheet and the gains
// check-off column over the grid's middle column.
#include "games/_PARTIES.h"

#include "common/Erreur.h"
#include "common/Messages.h"
#include "common/Polices.h"
#include "games/POINTAGE_INDEM.h"
#include "games/fichiers_parties.h"
#include "games/grille_parties.h"

#include <QCborArray>
#include <QEvent>
#include <QFontMetrics>
#include <QLabel>

namespace {
// Backgrounds of the check-off cells. COUL_G marks a winner's cell, and only a cell with that
// colour reacts to a click. COUL_P marks the loser's cell, and COUL_N both cells of an undecided
// game.
const QString COUL_G = QStringLiteral("#ADFF2F");
const QString COUL_P = QStringLiteral("grey90");
const QString COUL_N = QStringLiteral("ivory");
} // namespace

// A CarreauError thrown while building or running the sheet is shown to the user and nothing else
// happens.
void Parties::affiche_le_tableau_de_calcul_indem()
{
    try {
        auto *sheet = new Tableau_indemnites(this, m_etat->path_concours(), largeur_ecran(), hauteur_ecran());
        sheet->commandement();
    } catch (const CarreauError &e) {
        signale(e.message());
    }
}

void Parties::affiche_la_table_de_pointage_des_gains()
{
    // Clears any earlier column first, so showing it again never stacks a second set of cells.
    destroy_la_table_de_pointage_des_gains();
    QCborValue gains;
    try {
        gains = fichiers_parties::lecture_tot_list_gains(m_etat->path_concours(), m_etat->nb_feuilles());
    } catch (const CarreauError &e) {
        // A read failure leaves no column, and the flag stays false because the destroy call above
        // cleared it.
        signale(e.message());
        return;
    }
    if (!gains.isArray()) {
        // No valid split yet: the sheet first.
        affiche_le_tableau_de_calcul_indem();
        return;
    }
    m_table_de_pointage_des_gains_demande = true;
    // QCborArray::at gives an undefined value when the index is out of range, so a missing line or
    // round ends as an empty gain. An integer 15 shows "15 €"; an empty gain shows "0 €".
    const QCborValue ligne = gains.toArray().at(m_cc);
    const QCborValue g = ligne.isArray() ? ligne.toArray().at(m_tour) : QCborValue();
    m_gain_affiche = g.isInteger() ? QString::number(g.toInteger()) : g.toString().trimmed();
    m_case_titre_Paye = etiquette(m_grille, m_gain_affiche.isEmpty() ? QStringLiteral("0 €") : m_gain_affiche + QStringLiteral(" €"),
                                  Polices::helvetica(dim_lettre(), true), QStringLiteral("yellow"), QStringLiteral("grey75"),
                                  QStringLiteral("case_titre_Paye"));
    m_case_titre_Paye->setAlignment(Qt::AlignCenter);
    m_case_titre_Paye->setGeometry(m_grille->rect_cases(0, 1, 4, 4));
    m_case_titre_Paye->show();
    m_case_titre_Paye->raise();
    // With no gain, only the header is shown: no cells are built and no refill runs.
    if (m_gain_affiche.isEmpty())
        return;
    // Builds one row per visible grid row, capped at the round's game count. For example, 5 games
    // on an 11-row grid give 5 rows.
    const int n = std::min<int>(int(m_etat->tot_list_datac_parties().at(m_cc).at(m_tour).size()), m_grille->nb_lignes());
    for (int r = 1; r <= n; ++r) {
        const QRect zone = m_grille->rect_cases(r, 1, 4, 4);
        std::array<QPointer<QLabel>, 2> paire{};
        for (int cote = 0; cote < 2; ++cote) {
            QLabel *c = etiquette(m_grille, QString(), Polices::helvetica(dim_lettre(), true), QStringLiteral("black"), COUL_N,
                                  QStringLiteral("pointage_%1_%2").arg(r).arg(cote == 0 ? "A" : "B"));
            c->setAlignment(Qt::AlignCenter);
            // On each side of "<< >>", which stays whole between them.
            const int texte = QFontMetrics(m_grille->cellule(r, 4)->font()).horizontalAdvance(QStringLiteral("<< >>"));
            // For a zone 120 wide and a marker 40 wide, each cell is (120-40)/2-2 = 38 wide. A is
            // flush left and B ends at the zone's right edge, with a floor of 16.
            const int w = std::max((zone.width() - texte) / 2 - 2, 16);
            c->setGeometry(cote == 0 ? zone.left() : zone.right() - w + 1, zone.top(), w, zone.height());
            // The row (counted from 1) and the side are stored on the label; this window filters
            // its events.
            c->setProperty("ligne_pointage", r);
            c->setProperty("cote_A", cote == 0);
            c->installEventFilter(this);
            c->show();
            c->raise();
            paire[cote] = c;
        }
        m_cases_pointage.append(paire);
    }
    derouler_pointage_des_gains();
}

// Visible row r shows game offset()+r. Rows past the round's last game keep their previous text
// and colour.
void Parties::derouler_pointage_des_gains()
{
    const tour_datac &tour = m_etat->tot_list_datac_parties().at(m_cc).at(m_tour);
    for (int r = 0; r < m_cases_pointage.size(); ++r) {
        const int y = offset() + r;
        if (y >= tour.size())
            continue;
        const datac &g = tour.at(y);
        const QString rA = g.at(champ::rA);
        // A result of "G" makes side A green and B grey; "P" does the reverse; anything else
        // leaves both ivory.
        const std::array<QString, 2> fonds = rA == QStringLiteral("G")   ? std::array<QString, 2>{COUL_G, COUL_P}
                                             : rA == QStringLiteral("P") ? std::array<QString, 2>{COUL_P, COUL_G}
                                                                         : std::array<QString, 2>{COUL_N, COUL_N};
        for (int cote = 0; cote < 2; ++cote) {
            QLabel *c = m_cases_pointage.at(r).at(cote);
            if (!c)
                continue;
            // Side B's paid mark sits champ::B fields after payeA.
            c->setText(g.at(champ::payeA + (cote == 0 ? 0 : champ::B)));
            applique_style(c, style_couleurs(QStringLiteral("black"), fonds.at(cote)));
            c->setProperty("fond", fonds.at(cote));
        }
    }
}

void Parties::Button_1_caz_pointage(int ligne, bool cote_A)
{
    // For a row out of range, value() returns an empty pair, so its null pointer ends the call.
    QLabel *c = m_cases_pointage.value(ligne - 1).at(cote_A ? 0 : 1).data();
    if (!c || c->property("fond").toString() != COUL_G)
        return;
    try {
        m_etat->bascule_paye(m_cc, m_tour, offset() + ligne - 1, cote_A);
    } catch (const CarreauError &e) {
        signale(e.message());
    }
    // Refills the cells even after a failed toggle, so they show the stored state.
    derouler_pointage_des_gains();
}

void Parties::destroy_la_table_de_pointage_des_gains()
{
    // Labels already destroyed leave null QPointers, and deleting null does nothing.
    for (const auto &paire : std::as_const(m_cases_pointage))
        for (const QPointer<QLabel> &c : paire)
            delete c.data();
    m_cases_pointage.clear();
    delete m_case_titre_Paye.data();
    m_table_de_pointage_des_gains_demande = false;
}
