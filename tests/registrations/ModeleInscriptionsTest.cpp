// Random sequences of what the organizer does with the registrations of a
// competition (typing, striking, paying, renaming, SUITE with its draw, late
// lines after the draw and their strike-out, the return for a new draw),
// checked against a model after each step, the registration state being
// opened again from its files every time: the rows shown, the stored rows
// and the game lines must agree, and each change must have reached the row
// shown and no other.
#include "concours_inscriptions.h"

#include "common/Hasard.h"
#include "common/ValueFile.h"
#include "draw/Construction_datac_parties.h"
#include "draw/construit_datac.h"
#include "registrations/grille_inscriptions.h"
#include "stores/GESTION_BD_SQLITE_DATAC.h"
#include "support/RacineTemporaire.h"

#include <random>

namespace fichier_ModeleInscriptionsTest {

namespace fi = fichiers_inscriptions;
using namespace champ_inscription;

namespace {

// A kind of competition the test runs for: nom becomes part of the test's name and def is handed
// to prepare_concours in SetUp.
struct Genre
{
    const char *nom;
    DefinitionTest def;
};

// The first test parameter indexes this list; Range(0, size) in the instantiation below covers
// each entry once.
const QList<Genre> GENRES = {
    {"TeteATete", {.formation = "Tête à tête"}},
    {"Doublettes", {.formation = "Doublettes"}},
    {"MeleeFemininMasculin", {.composition = "Mêlées", .formation = "Triplettes"}},
};

// A registration line as the model expects it in the store.
struct Ligne
{
    // Holds m_N names, compared with stored columns 1 to m_N, and always kept without the leading
    // star that tape may type.
    QStringList noms; // the names of its team size
    // fg turns red when tape types a starred mêlée player, and back to grey30 when renomme
    // rewrites a mêlée name. TS is only touched by striking.
    QString TS, MP, fg = QStringLiteral("grey30");
    bool radiee = false;
};

// Inscriptions lasts until the first SUITE that gets through, and Retirage until the next one.
// Only ApresCoup sends typed lines to the late list; in the other two phases they are stored at
// once.
enum class Phase { Inscriptions, ApresCoup, Retirage };

class ModeleInscriptions : public ConcoursTemporaire, public ::testing::WithParamInterface<std::tuple<int, unsigned>>
{
protected:
    // Both the test's generator and Hasard take the same seed, so each parameter set replays the
    // same steps and the same draw.
    void SetUp() override
    {
        ConcoursTemporaire::SetUp();
        m_genre = GENRES.at(std::get<0>(GetParam()));
        m_alea.seed(std::get<1>(GetParam()));
        Hasard::graine(std::get<1>(GetParam()));
        prepare_concours(P, m_genre.def);
        // m_N is the number of names a line holds: 2 for Doublettes, otherwise 1, since a mêlée
        // line holds one player.
        m_N = m_genre.def.composition == QStringLiteral("Mêlées") ? 1
            : m_genre.def.formation == QLatin1String("Doublettes") ? 2
                                                                   : 1;
    }

    bool melee() const { return m_genre.def.composition == QStringLiteral("Mêlées"); }
    // Inscriptions maps to an empty mode, so the state opens as plain registration.
    QString mode() const
    {
        switch (m_phase) {
        case Phase::ApresCoup:
            return mode_etape::APRES_COUP;
        case Phase::Retirage:
            return mode_etape::APRES_COUP_ET_RETIRAGE;
        default:
            return QString();
        }
    }
    // Every step and every check opens a new state from the files, so only what reached the files
    // is seen.
    std::unique_ptr<EtatInscriptions> ouvre() const
    {
        return ouvre_etat(P, mode(), {QStringLiteral("SANS_poule"), QStringLiteral("1")});
    }
    // Draws uniformly from 0 to n-1. Each caller returns early on an empty candidate list, so n is
    // at least 1.
    int au_hasard(int n) { return std::uniform_int_distribution<int>(0, n - 1)(m_alea); }
    // Gives J001, J002 and so on; the counter only grows, so no two typed names are ever equal.
    QString nouveau_nom() { return QStringLiteral("J%1").arg(++m_noms, 3, 10, QLatin1Char('0')); }
    // Counts stored lines not struck. Late lines are not counted, which is why the SUITE threshold
    // looks only at the store.
    int nb_valides() const
    {
        return int(std::count_if(m_stockees.cbegin(), m_stockees.cend(), [](const Ligne &l) { return !l.radiee; }));
    }

    // ---- the organizer's actions, each applied to the state and the model

    void tape(EtatInscriptions &etat)
    {
        Ligne l;
        for (int x = 1; x <= m_N; ++x) {
            QString nom = nouveau_nom();
            l.noms.append(nom);
            if (melee() && au_hasard(3) == 0) {
                nom.prepend(u'*'); // a woman, under "FÉMININ / MASCULIN"
                l.fg = QStringLiteral("red");
            }
            const ResultatSaisie r = etat.Return_WN(etat.filtre_frappe(nom));
            ASSERT_EQ(r.etat, x == m_N ? ResultatSaisie::LigneComplete : ResultatSaisie::NomPlace) << qPrintable(nom);
        }
        (m_phase == Phase::ApresCoup ? m_tardives : m_stockees).append(l);
    }

    // The model's line of listT index i: stored, or late.
    Ligne &modele(int i) { return i < m_stockees.size() ? m_stockees[i] : m_tardives[i - int(m_stockees.size())]; }

    // Only lines the state allows are candidates. With possibles {0, 2, 5}, i = 5 and jusqu_a_1,
    // the targets are {0, 2, 5}, the same lines the state strikes.
    void radie(EtatInscriptions &etat)
    {
        QList<int> possibles;
        for (int i = 0; i < etat.nb_lignes(); ++i)
            if (etat.radiation_possible(i))
                possibles.append(i);
        if (possibles.isEmpty())
            return;
        const int i = possibles.at(au_hasard(int(possibles.size())));
        const bool jusqu_a_1 = au_hasard(8) == 0;
        const ResultatOperation r = etat.radier_ligne(i, jusqu_a_1);
        ASSERT_TRUE(r.fait) << qPrintable(r.erreur);
        QList<int> cibles;
        for (int k : possibles)
            if (k == i || (jusqu_a_1 && k < i))
                cibles.append(k);
        // Late lines were never stored: they leave the list.
        for (auto it = cibles.crbegin(); it != cibles.crend(); ++it) {
            // Targets are taken from the highest down, so removing a late line never shifts the
            // index of one still to be removed.
            if (*it >= m_stockees.size()) {
                m_tardives.removeAt(*it - m_stockees.size());
                continue;
            }
            Ligne &l = m_stockees[*it];
            l.radiee = true;
            l.TS = l.MP = QStringLiteral("="); // the stored colour stays
        }
    }

    // Pay marks toggle: an empty MP becomes "X" and "X" becomes empty, on stored and late lines
    // alike.
    void paye(EtatInscriptions &etat)
    {
        QList<int> possibles;
        for (int i = 0; i < etat.nb_lignes(); ++i)
            if (etat.marque_possible(i, MP))
                possibles.append(i);
        if (possibles.isEmpty())
            return;
        const int i = possibles.at(au_hasard(int(possibles.size())));
        ASSERT_TRUE(etat.bascule_marque(i, MP).fait);
        Ligne &l = modele(i);
        l.MP = l.MP.isEmpty() ? QStringLiteral("X") : QString();
    }

    // Struck lines and lines locked by the late-phase lock are left out, and one of the m_N
    // columns is picked at random.
    void renomme(EtatInscriptions &etat)
    {
        QList<int> possibles;
        for (int i = 0; i < etat.nb_lignes(); ++i)
            if (!etat.est_radiee(i) && !etat.voir_si_verouillage_apc(i))
                possibles.append(i);
        if (possibles.isEmpty())
            return;
        const int i = possibles.at(au_hasard(int(possibles.size())));
        const int x = 1 + au_hasard(m_N);
        const QString nom = nouveau_nom();
        const ResultatSaisie r = etat.Return_WModif(i, x, nom);
        ASSERT_EQ(r.etat, ResultatSaisie::Remplace) << qPrintable(r.message);
        Ligne &l = modele(i);
        l.noms[x - 1] = nom;
        if (melee())
            l.fg = QStringLiteral("grey30");
    }

    // SUITE: the draw of the teams, or the late teams merged into it, as
    // the registration window hands them over.
    void suite(EtatInscriptions &etat)
    {
        // A first draw needs at least 6 valid stored lines, while in ApresCoup a merge is always
        // tried. With 5 valid lines, SUITE does nothing and the model is unchanged.
        if (m_phase != Phase::ApresCoup && nb_valides() < 6)
            return;
        if (melee()) {
            // The formation window records the late players' own lines.
            if (m_phase == Phase::ApresCoup) {
                // The late players' lines are added to the store directly, and the pending late
                // list is then emptied.
                if (!etat.suite_apres_coup_melees_possible())
                    return;
                GESTION_BD_SQLITE::Gestion_bd_sqlite(fi::chemin_INSCRIPTIONS(P)).ajout_lignes(etat.listT_complementaire_apres_coup());
                fi::enregistre_apres_coup_en_attente(P, {});
            } else {
                // A mêlée SUITE never sets m_tire, so the game-line check below only runs for team
                // formations.
                ValueFile::write(fi::chemin_cas_melees(P), QCborValue(0)); // triplettes: whole teams of 3
            }
        } else {
            QList<QStringList> valides;
            for (const QStringList &ligne : etat.listT())
                if (!ligne.at(rang).contains(u'='))
                    valides.append(ligne);
            const QList<QStringList> tardives = etat.listT_complementaire_apres_coup();
            const bool fusion = m_phase == Phase::ApresCoup;
            // A merge with no late team leaves files and model as they were.
            if (fusion && tardives.isEmpty())
                return;
            // The empty mode is used for a first draw or a new draw, and APRES_COUP is used to
            // merge late teams into the existing games.
            Construction_datac_parties t(P, fusion ? mode_etape::APRES_COUP : QString(""), famille::SANS_poule, 1,
                                         construit_datac(famille::SANS_poule, int(valides.size()), 1), valides,
                                         tardives, tardives, QCborValue(etat.dico_joueurs()),
                                         QCborValue(etat.dico_Eq_tousjoueurs()));
            t.calcul_repatition_equipes_SANS_poule_ou_RATTRAPAGE();
            t.commandement();
            m_tire = true;
        }
        // Once SUITE has gone through, the late lines count as stored, in the order they were
        // typed.
        m_stockees += m_tardives;
        m_tardives.clear();
        m_phase = Phase::ApresCoup;
    }

    // ---- what must agree after each step, the state opened again

    void verifie(const QString &pas)
    {
        SCOPED_TRACE(qPrintable(pas));
        const QList<QStringList> store = lignes_stockees(P);
        ASSERT_EQ(store.size(), m_stockees.size());
        for (int i = 0; i < store.size(); ++i) {
            const Ligne &l = m_stockees.at(i);
            const QStringList &row = store.at(i);
            // Valid rows are numbered by their place: no gap, ever.
            EXPECT_EQ(row.at(rang), l.radiee ? QStringLiteral("=====") : QString::number(i + 1)) << i;
            for (int x = 1; x <= m_N; ++x)
                EXPECT_EQ(row.at(x), l.radiee ? QString(25, u'=') : l.noms.at(x - 1)) << i << " " << x;
            EXPECT_EQ(row.at(MP), l.MP) << i;
            EXPECT_EQ(row.at(fg_joueur), l.fg) << i;
        }

        // The shown line count includes the late lines, which sit after the stored ones in listT.
        const std::unique_ptr<EtatInscriptions> etat = ouvre();
        ASSERT_EQ(etat->nb_lignes(), m_stockees.size() + m_tardives.size());
        for (int i = 0; i < etat->nb_lignes(); ++i) {
            QStringList shown = etat->listT().at(i);
            // reserve16 is cleared only on the shown copy, so the stored row must hold it empty
            // for the comparison to pass.
            shown[reserve16] = QString("");
            if (i < store.size()) {
                EXPECT_EQ(shown, store.at(i)) << i;
            } else {
                // Late lines follow the stored ones, numbered as they will be stored.
                const Ligne &l = m_tardives.at(i - store.size());
                EXPECT_EQ(shown.at(rang), QString::number(i + 1)) << i;
                EXPECT_EQ(shown.mid(1, m_N), l.noms) << i;
                EXPECT_EQ(shown.at(MP), l.MP) << i;
            }
        }
        // The grid shows the lines as the state holds them, on every page.
        for (int premier = 0; premier <= premier_visible_fin(etat->nb_lignes()); ++premier) {
            const QList<RangeeGrille> rangees = derouler_grille_inscriptions(*etat, premier, false);
            for (int r = 0; r < std::min(etat->nb_lignes(), style_inscriptions::NBL); ++r) {
                const QStringList &ligne = etat->listT().at(premier + r);
                EXPECT_EQ(rangees.at(r)[rang].texte, ligne.at(rang));
                for (int x = 1; x <= m_N; ++x)
                    EXPECT_EQ(rangees.at(r)[x].texte, ligne.at(x));
            }
        }
        // The entry row bears the next free number: with 9 lines it shows "10".
        EXPECT_EQ(rangees_entree(*etat), QString::number(etat->nb_lignes() + 1));

        // The game lines name each team by the number its stored row bears.
        if (m_tire && m_phase == Phase::ApresCoup) {
            // Each game has two sides, read at offsets 0 and 20; an empty side or IMPAIR names no
            // team. With num "4", stored row 3 must bear rang "4" and the same first name.
            const tot_datac d = GESTION_BD_SQLITE_DATAC::Gestion_bd_sqlite(P).lecture_tous_les_datac();
            QStringList numeros;
            for (const datac &partie : d.at(0).at(0))
                for (int cote : {0, 20}) {
                    const QString num = partie.value(cote + champ::numEqA).trimmed();
                    if (num.isEmpty() || num == IMPAIR)
                        continue;
                    numeros.append(num);
                    const int i = num.toInt() - 1;
                    ASSERT_TRUE(i >= 0 && i < store.size()) << qPrintable(num);
                    EXPECT_EQ(store.at(i).at(rang), num);
                    EXPECT_EQ(partie.value(cote + champ::nom1A).trimmed(), store.at(i).at(1)) << qPrintable(num);
                }
            // The count of names must equal the number of valid stored lines, so each valid team
            // appears in exactly one game of the first round.
            EXPECT_EQ(numeros.size(), nb_valides());
        }
    }
    // Reads the rang text of the grid's entry row on the last page.
    static QString rangees_entree(const EtatInscriptions &etat)
    {
        return derouler_grille_inscriptions(etat, premier_visible_fin(etat.nb_lignes()), false)
            .at(etat.ligne_WN_grille())[rang]
            .texte;
    }

    Genre m_genre;
    std::mt19937 m_alea;
    int m_N = 1;
    int m_noms = 0;
    Phase m_phase = Phase::Inscriptions;
    bool m_tire = false;
    // Mirrors the store row for row; struck lines stay in place.
    QList<Ligne> m_stockees;
    // Lines typed after the draw, not yet stored, waiting for the next SUITE.
    QList<Ligne> m_tardives;
};

// Eight lines are typed first, enough for a draw. Out of twelve, typing weighs 4, striking, paying
// and renaming 2 each, and SUITE and the return 1 each. A return that is not allowed does nothing,
// but the check still runs.
TEST_P(ModeleInscriptions, screenStoreAndGameLinesAgreeAfterEveryStep)
{
    for (int k = 0; k < 8; ++k) {
        auto etat = ouvre();
        tape(*etat);
    }
    verifie("8 lignes");
    for (int pas = 0; pas < 45; ++pas) {
        auto etat = ouvre();
        const int choix = au_hasard(12);
        QString quoi;
        if (choix < 4) {
            quoi = "saisie";
            tape(*etat);
        } else if (choix < 6) {
            quoi = "radiation";
            radie(*etat);
        } else if (choix < 8) {
            quoi = "paiement";
            paye(*etat);
        } else if (choix < 10) {
            quoi = "changement de nom";
            renomme(*etat);
        } else if (choix == 10) {
            quoi = "SUITE";
            suite(*etat);
        } else if (m_phase == Phase::ApresCoup && m_tardives.isEmpty()) {
            quoi = "retour avec nouveau tirage";
            // The state is released before the phase changes, so the next check opens a new state
            // in the new-draw mode.
            etat.reset();
            m_phase = Phase::Retirage;
        }
        // After a fatal failure the model may not have advanced, and later steps would only report
        // knock-on errors.
        if (HasFatalFailure())
            return;
        verifie(QStringLiteral("pas %1 : %2").arg(pas).arg(quoi));
        if (HasFailure())
            return;
    }
}

// Three genres and three seeds give nine runs, named for example Doublettes_2026.
INSTANTIATE_TEST_SUITE_P(Genres, ModeleInscriptions,
                         ::testing::Combine(::testing::Range(0, int(GENRES.size())), ::testing::Values(11u, 2026u, 31337u)),
                         [](const ::testing::TestParamInfo<std::tuple<int, unsigned>> &info) {
                             return std::string(GENRES.at(std::get<0>(info.param)).nom) + "_"
                                 + std::to_string(std::get<1>(info.param));
                         });

} // namespace

} // namespace fichier_ModeleInscriptionsTest
