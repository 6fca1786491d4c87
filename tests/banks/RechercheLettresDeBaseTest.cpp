#include "banks/cle_recherche.h"
#include "banks/index_noms.h"
#include "banks/mise_en_ordre.h"
#include "banks/ordre_noms.h"
#include "banks/recherche_banque.h"
#include "common/datac.h"
#include "formation/etat_formation.h"
#include "games/changement_nom.h"
#include "games/recherche_parties.h"
#include "rankings/recherche_classement.h"
#include "registrations/choix_banque.h"
#include "registrations/recherche_nom.h"
#include "support/RacineTemporaire.h"

#include <functional>
#include <memory>
#include <optional>

namespace fichier_RechercheLettresDeBaseTest {

namespace {

lineAdherent adherent(const QString &nom, const QString &prenom)
{
    lineAdherent l = nouvelle_lineAdherent();
    l.met(champ_adherent::nom, nom);
    l.met(champ_adherent::prenom, prenom);
    l.met(champ_adherent::Nom_Club, "CLUB");
    return l;
}

banque_adherents banque_de(const QList<std::pair<QString, QString>> &noms)
{
    banque_adherents b;
    for (const auto &[nom, prenom] : noms)
        b.append(adherent(nom, prenom));
    return b;
}

QString nom_prenom(const lineAdherent &l)
{
    return l.valeur(champ_adherent::nom) + " " + l.valeur(champ_adherent::prenom);
}

QStringList noms_fiches(const QList<QStringList> &fiches)
{
    QStringList l;
    for (const QStringList &f : fiches)
        if (f.value(champ_index::Nom_Club) != choix_banque::CLUB_INCONNU)
            l.append(f.at(champ_index::nom_prenom));
    return l;
}

// Every search of the program over the same players, each as the user
// reaches it: the bank window, the registration pick-list, the games' name
// change (the bank's name index), and the searches of registered names (the
// registration grid, the mêlée teams, the games, the ranking).
class RechercheLettresDeBase : public RacineTemporaire
{
protected:
    using Recherche = std::function<QStringList(const QString &)>;

    // The searches of the bank's players; with `inscrits` those of the
    // registered names too.
    QList<std::pair<const char *, Recherche>> recherches(const banque_adherents &banque, bool inscrits_aussi = true)
    {
        enregistre_bd_noms_alpha_pour_inscription("locale", banque);
        m_index = std::make_unique<IndexNoms>("locale");
        m_choix = std::make_unique<choix_banque::ListeChoix>();
        QStringList inscrits;
        for (const lineAdherent &l : banque)
            inscrits.append(nom_prenom(l));
        QList<std::pair<const char *, Recherche>> liste{
            {"fenêtre des banques",
             [banque](const QString &t) {
                 QStringList l;
                 for (const auto &r : recherche_banque::init_list_pour_recherche_nom(banque, t, recherche_banque::SUJET_NOM))
                     l.append(r.texte);
                 return l;
             }},
            {"liste de choix des inscriptions",
             [this](const QString &t) { return noms_fiches(m_choix->liste_a_retenir_pour_ins_clic("locale", t, false)); }},
            {"changement de nom des parties",
             [this](const QString &t) { return noms_fiches(changement_nom::candidats(m_index.get(), t)); }},
        };
        if (!inscrits_aussi)
            return liste;
        liste += QList<std::pair<const char *, Recherche>>{
            {"noms inscrits",
             [inscrits](const QString &t) {
                 QList<QStringList> listT;
                 for (const QString &n : inscrits)
                     listT.append({QString::number(listT.size() + 1), n});
                 QStringList l;
                 for (const auto &r : recherche_nom::init_list_pour_recherche_nom(listT, 1, recherche_nom::texte_recherche(t)))
                     l.append(r.nom);
                 return l;
             }},
            {"équipes de la mêlée",
             [inscrits](const QString &t) {
                 formation equipes;
                 for (const QString &n : inscrits)
                     equipes.append({QString::number(equipes.size() + 1), n});
                 QStringList l;
                 for (const auto &r : etat_formation::recherche_noms(equipes, 1, t))
                     l.append(r.nom);
                 return l;
             }},
            {"parties",
             [inscrits](const QString &t) {
                 tour_datac tour;
                 for (const QString &n : inscrits) {
                     datac g = nouveau_datac();
                     g[champ::noms1a4A] = n;
                     tour.append(g);
                 }
                 QStringList l;
                 for (const auto &h : recherche_parties::init_list_pour_recherche_nom(tour, t, recherche_parties::mode::noms_ou_equipes))
                     l.append(h.texte.trimmed());
                 return l;
             }},
            {"classement",
             [inscrits](const QString &t) {
                 QList<QStringList> noms;
                 for (const QString &n : inscrits)
                     noms.append({n});
                 QStringList l;
                 for (const auto &c : recherche_classement::candidats_noms(noms, t, 1))
                     l.append(c.texte);
                 return l;
             }},
        };
        return liste;
    }

    std::unique_ptr<IndexNoms> m_index;
    std::unique_ptr<choix_banque::ListeChoix> m_choix;
};

} // namespace

// What a French keyboard types finds every name on its base letters: accents,
// cedillas and strokes dropped, ligatures written out, apostrophes and dashes
// the keyboard's whatever blanks stand beside them, the vowel signs of Arabic
// dropped; a mark that makes another letter of its script (a kana's voicing
// mark, the breve of Й) tells names apart. The names found are shown exactly
// as stored.
TEST_F(RechercheLettresDeBase, ChaqueRechercheTrouveLesNomsParLeursLettresDeBase)
{
    const banque_adherents banque = banque_de({
        {"ÉTIENNE", "ZOÉ"}, {"ÉTIENNE", "ANNE"}, {"ÈTIENNE", "MARC"}, {"ESTÈVE", "LUC"}, {"ĆIRIĆ", "ŁUKASZ"},
        {"CIRE", "PAUL"}, {"ŁUKASIK", "PIOTR"}, {"LUCAS", "EVE"}, {"ØSTERGAARD", "SØREN"}, {"OSTROWSKI", "JAN"},
        {"ĐOKOVIĆ", "NOVAK"}, {"DORÉ", "LÉA"}, {"CŒUR", "JEAN"}, {"STRAßER", "UTE"}, {"ΩMEGA", "ZOË"},
        {"D’ARC", "JEANNE"}, {"D'ESTE", "ANNA"}, {"SAINT–ÉLOI", "LUC"}, {"かとう", "ゆき"}, {"がとう", "ゆき"},
        {"SAINT - ROCH", "PAUL"}, {"L ’ISLE", "ADAM"}, {"O`NEIL", "RYAN"}, {"BRUN", "JEAN⁃PIERRE"},
        {"مُحَمَّد", "عَلِي"}, {"АЙДА", "ИРИНА"}, {"АИДА", "ОЛЬГА"},
    });
    const struct
    {
        QString tape;
        QStringList trouves;
    } cas[] = {
        {"ET", {"ÉTIENNE ANNE", "ÈTIENNE MARC", "ÉTIENNE ZOÉ"}},
        {"étienne m", {"ÈTIENNE MARC"}},
        {"E\u0301T", {"ÉTIENNE ANNE", "ÈTIENNE MARC", "ÉTIENNE ZOÉ"}},
        {"CIR", {"CIRE PAUL", "ĆIRIĆ ŁUKASZ"}},
        {"ciric l", {"ĆIRIĆ ŁUKASZ"}},
        {"LU", {"LUCAS EVE", "ŁUKASIK PIOTR"}},
        {"OS", {"ØSTERGAARD SØREN", "OSTROWSKI JAN"}},
        {"OSTERGAARD SOR", {"ØSTERGAARD SØREN"}},
        {"DO", {"ĐOKOVIĆ NOVAK", "DORÉ LÉA"}},
        {"COEUR", {"CŒUR JEAN"}},
        {"CŒUR J", {"CŒUR JEAN"}},
        {"STRASS", {"STRAßER UTE"}},
        {"DO\u200BK", {"ĐOKOVIĆ NOVAK"}},
        {"Ω", {"ΩMEGA ZOË"}},
        {"ÉTIENNEZ", {}},
        {"D'A", {"D’ARC JEANNE"}},
        {"D’E", {"D'ESTE ANNA"}},
        {"dʼarc j", {"D’ARC JEANNE"}},
        {"SAINT-ELOI", {"SAINT–ÉLOI LUC"}},
        {"かと", {"かとう ゆき"}},
        {"がと", {"がとう ゆき"}},
        {"SAINT - ELOI", {"SAINT–ÉLOI LUC"}},
        {"D ’A", {"D’ARC JEANNE"}},
        {"SAINT-R", {"SAINT - ROCH PAUL"}},
        {"saint -roch p", {"SAINT - ROCH PAUL"}},
        {"L'I", {"L ’ISLE ADAM"}},
        {"l’isle a", {"L ’ISLE ADAM"}},
        {"O'N", {"O`NEIL RYAN"}},
        {"O`NEIL", {"O`NEIL RYAN"}},
        {"BRUN JEAN-P", {"BRUN JEAN⁃PIERRE"}},
        {"محمد ع", {"مُحَمَّد عَلِي"}},
        {"АЙ", {"АЙДА ИРИНА"}},
        {"АИ", {"АИДА ОЛЬГА"}},
    };
    for (const auto &[recherche, cherche] : recherches(banque))
        for (const auto &c : cas)
            EXPECT_EQ(cherche(c.tape), c.trouves) << recherche << " : " << qPrintable(c.tape);
    // Typed whole at the registration desk, a name is the bank's player it
    // is on base letters, who comes with his licence: « Déjà inscrit » when
    // he is already.
    const std::pair<QString, QString> tapes[] = {
        {"d'arc jeanne", "D’ARC JEANNE"}, {"D‘ARC JEANNE", "D’ARC JEANNE"}, {"D ' ARC JEANNE", "D’ARC JEANNE"},
        {"SAINT-ROCH PAUL", "SAINT - ROCH PAUL"}, {"L'ISLE ADAM", "L ’ISLE ADAM"}, {"O'NEIL RYAN", "O`NEIL RYAN"},
        {"محمد علي", "مُحَمَّد عَلِي"},
    };
    for (const auto &[tape, joueur] : tapes) {
        const std::optional<QStringList> record = m_choix->joueur_tape("locale", tape, false);
        ASSERT_TRUE(record) << qPrintable(tape);
        EXPECT_EQ(record->at(champ_index::nom_prenom), joueur);
    }
}

// A name pasted with the line break that ended it (a blank under the
// character rule) is found by every search box: the bank window, the
// registration pick-list, the games' name change, the registered names, the
// mêlée teams, the games and the points window (one search), the ranking. A
// blank ending what is typed ends a word: the name may end there.
TEST_F(RechercheLettresDeBase, UnRetourALaLigneColleTrouveLeJoueur)
{
    banque_adherents banque = banque_de({{"DUPONT", "JEAN"}, {"DURAND", "LÉA"}, {"DUPONTEL", "PAUL"}});
    banque[0].met(champ_adherent::Licence, "01234567");
    for (const auto &[recherche, cherche] : recherches(banque)) {
        for (const QString tape : {"DUPONT JEAN\n", "dupont jean\r\n", "  Durand Lea\r\n", "DURAND\r\n"})
            EXPECT_EQ(cherche(tape).size(), 1) << recherche << " : " << qPrintable(tape);
        // The blank ends the name, kept, not trimmed: DUPONT, not DUPONTEL
        // (the name index's pick-lists, which list the names of the letters
        // typed, are not asked this).
        if (QByteArray(recherche).startsWith("liste de choix") || QByteArray(recherche).startsWith("changement de nom"))
            continue;
        for (const QString tape : {"DUPONT\n", "DUPONT ", "dupont\r\n"})
            EXPECT_EQ(cherche(tape).size(), 1) << recherche << " : " << qPrintable(tape);
    }
    // A licence pasted whole, in the bank window.
    const std::pair<QString, qsizetype> licences[] = {{"01234567\n", 1}, {"01234567\r\n", 1}, {"0123456\r\n", 0}};
    for (const auto &[tape, nombre] : licences)
        EXPECT_EQ(recherche_banque::init_list_pour_recherche_nom(banque, tape, recherche_banque::SUJET_LICENCE).size(),
                  nombre)
            << qPrintable(tape);
}

// One order of names everywhere: the bank grid, its search and the pick-lists
// of the name index give the players in the same order: by name, then first
// name (MARTIN PAUL before MARTIN DU GARD ANNE), each on its base letters (Ø
// with O, Ł with L, not after Z).
TEST_F(RechercheLettresDeBase, LaGrilleLaRechercheEtLesListesDonnentUnSeulOrdre)
{
    banque_adherents banque = banque_de({
        {"ZOLA", "EMILE"}, {"MARTIN DU GARD", "ANNE"}, {"MARTIN", "PAUL"}, {"ØSTERGAARD", "SØREN"},
        {"OSTROWSKI", "JAN"}, {"ŁUKASIK", "PIOTR"}, {"LUCAS", "EVE"}, {"LYON", "ABEL"}, {"MARTIN", "ANNE"},
        {"ÉTIENNE", "ZOÉ"}, {"ETIENNE", "ANNE"}, {"OSTER", "ÉLODIE"}, {"MARTINEZ", "ANA"}, {"ÖZIL", "MESUT"},
    });
    mise_en_ordre_par_nom(banque);
    QStringList grille;
    for (const lineAdherent &l : banque)
        grille.append(nom_prenom(l));
    EXPECT_EQ(grille, (QStringList{"ETIENNE ANNE", "ÉTIENNE ZOÉ", "LUCAS EVE", "ŁUKASIK PIOTR", "LYON ABEL",
                                   "MARTIN ANNE", "MARTIN PAUL", "MARTIN DU GARD ANNE", "MARTINEZ ANA",
                                   "OSTER ÉLODIE", "ØSTERGAARD SØREN", "OSTROWSKI JAN", "ÖZIL MESUT", "ZOLA EMILE"}));
    const auto recherches_banque = recherches(banque, false);
    for (const QString &tape : QStringList{"E", "L", "M", "MARTIN", "O", "OST", "Z"}) {
        QStringList attendus;
        for (const QString &n : grille)
            if (cle_recherche(n).startsWith(cle_recherche(tape)))
                attendus.append(n);
        for (const auto &[recherche, cherche] : recherches_banque)
            EXPECT_EQ(cherche(tape), attendus) << recherche << " : " << qPrintable(tape);
    }
}

// The key of a text of ASCII and Latin letters is read letter by letter: it
// is the key computed the general way, for every such letter wherever it
// stands (a spacing accent is a blank: ¨ joins the blanks beside it), and the
// name index keeps for each name the key the searches compute.
TEST_F(RechercheLettresDeBase, LaCleLettreParLettreEstLaCleGenerale)
{
    for (char16_t u = 0x21; u < 0x250; ++u) {
        if (u == 0x7F)
            u = 0xA0;
        const QString c{QChar(u)};
        for (const QString &texte : {c, "a" + c + "b", c + " " + c + c, "X " + c + " y", "\u00B4" + c + " ", " " + c}) {
            QString ajoutee = "Z";
            ajoute_cle_recherche(ajoutee, texte);
            ASSERT_EQ(cle_recherche(texte), cle_recherche_generale(texte)) << int(u);
            ASSERT_EQ(ajoutee, "Z" + cle_recherche_generale(texte)) << int(u);
            // Two texts joined by a blank, their keys joined.
            QString jointe = cle_recherche(texte);
            ajoute_cle_apres_blanc(jointe, texte);
            ASSERT_EQ(jointe, cle_recherche(texte + " " + texte)) << int(u);
        }
    }
    const banque_adherents banque = banque_de({
        {"ÀBEL\u00B4", "ÉVA"}, {"DE \u00A8MAUPASSANT", "GUY"}, {"GROß", "ÅKE"}, {"ŒIL", "\u01C5ENAN"},
        {"ÀBEL", "\u00B4EVA"}, {"ŉAS", "MAŀ"}, {"ÅSA", "ÞÓRA ½"}, {"ΩMEGA", "ZOË"},
    });
    for (const auto &[recherche, cherche] : recherches(banque, false))
        for (const lineAdherent &l : banque) {
            const QString nom = nom_prenom(l);
            EXPECT_TRUE(cherche(cle_recherche(nom)).contains(nom)) << recherche << " : " << qPrintable(nom);
        }
}

} // namespace fichier_RechercheLettresDeBaseTest
