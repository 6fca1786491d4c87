#include "common/ValueFile.h"
#include "registrations/concours_inscriptions.h"
#include "support/RacineTemporaire.h"

#include <QCborArray>
#include <QFile>

namespace fichier_SaisieNomsTest {

namespace fi = fichiers_inscriptions;
using R = ResultatSaisie;

namespace {

class SaisieNoms : public ConcoursTemporaire
{
protected:
    // Types the names of one line, Return after each.
    void tape(EtatInscriptions &etat, const QStringList &noms)
    {
        for (const QString &nom : noms)
            ASSERT_NE(etat.Return_WN(nom).etat, R::Doublon) << nom.toStdString();
    }
    QCborMap dico(const QString &chemin) { return ValueFile::read(chemin).toMap(); }
};

// A player picked from a bank, or read by his licence.
SourceNom choix(const QString &nom, const QString &club, const QString &licence)
{
    SourceNom s;
    s.type = SourceNom::Choix;
    s.record = QStringList{nom, "01/01/1980", "M", "", club, licence, "13", "0042", "2026"};
    return s;
}
SourceNom lecteur(const QString &nom, const QString &prenom, const QString &club, const QString &licence)
{
    SourceNom s;
    s.type = SourceNom::Lecteur;
    s.record = QStringList{nom, prenom, "01/01/1980", "M", "", club, licence, "13", "0042", "2026"};
    s.licence = licence;
    s.licence_federale = true;
    return s;
}

// A line stored by an earlier build, its name decomposed and its licence
// given: the same player typed in any form, or under another spelling with
// his licence, is « Déjà inscrit »; the names typed are stored composed.
TEST_F(SaisieNoms, UnJoueurDejaInscritSousUneAutreFormeEstRefuse)
{
    prepare_concours(P, {.composition = "Mêlées", .formation = "Triplettes", .equilibrage = "SANS équilibrage"});
    QList<QStringList> anciennes;
    for (const auto &[nom, numero] : {std::pair{"E\u0301LOI MARC", "03333333"}, std::pair{"GROSS HANS", "03333334"},
                                      std::pair{"ILHAN OEUVRE", "03333335"}}) {
        anciennes.append(ligne_test(int(anciennes.size()) + 1, {nom}));
        anciennes.last()[21] = numero;
    }
    stocke_lignes(P, anciennes);
    auto etat = ouvre_etat(P);
    const auto licence = [](const QString &nom, const QString &numero) {
        SourceNom s;
        s.type = SourceNom::Choix;
        s.record = QStringList{nom, "", "", "", "CLUB", numero, "", "", ""};
        return s;
    };
    const struct
    {
        const char *cas;
        QString texte;
        SourceNom source;
        int ligne = 0;
    } cas[] = {
        {"composé", "ÉLOI MARC", {}},
        {"minuscules décomposées", "e\u0301loi marc", {}},
        {"espace de largeur nulle", "ÉLOI\u200B MARC", {}},
        {"renversement", "\u202EÉLOI MARC", {}},
        {"licence", "ELOI MARC", licence("ELOI MARC", "03333333")},
        {"ß, licence", "GROß HANS", licence("GROß HANS", "03333334"), 1},
        {"İ et Œ, licence", "İLHAN ŒUVRE", licence("İLHAN ŒUVRE", "3333335"), 2},
    };
    for (const auto &c : cas) {
        const R r = etat->Return_WN(c.texte, c.source);
        EXPECT_EQ(r.etat, R::Doublon) << c.cas;
        EXPECT_EQ(r.message, etat->message_deja_inscrit({c.ligne, 1}, c.texte)) << c.cas;
    }
    EXPECT_EQ(etat->Return_WN("b\u200Ba\u0301ron anne").nom, "BÁRON ANNE");
    EXPECT_EQ(etat->nb_lignes(), 4);
}

// A name that names nobody (an accent alone, blanks, a blank-looking
// symbol) is never placed; a name keeps its letters in capitals, ß included,
// typed or picked from the bank.
TEST_F(SaisieNoms, UnNomSansLettreEstRefuseEtLesCapitalesGardentLeNom)
{
    prepare_concours(P);
    auto etat = ouvre_etat(P);
    for (const QString &nom : QStringList{"\u0301", "-\u0308", "\u2800", " \u3164 "}) {
        const R r = etat->Return_WN(nom);
        EXPECT_NE(r.etat, R::NomPlace) << nom.toStdString();
        EXPECT_TRUE(r.etat == R::Rien || r.message.contains("un nom porte au moins une lettre ou un chiffre"))
            << r.message.toStdString();
        EXPECT_EQ(etat->colonne_WN(), 1);
    }
    EXPECT_EQ(etat->Return_WN("groß hans").nom, "GROß HANS");
    SourceNom choix;
    choix.type = SourceNom::Choix;
    choix.record = QStringList{"STRAßER LÉA", "", "", "", "CLUB", "03333333", "", "", ""};
    EXPECT_EQ(etat->Return_WN("STRASSER", choix).nom, "STRAßER LÉA");
}

// A name corrected by hand in its cell, longer than the cell and matching no
// bank name, is kept whole with the licence and club of its cell, in memory
// and in the store: the same player picked again is « Déjà inscrit ».
TEST_F(SaisieNoms, UnNomCorrigeDansSaCaseGardeSonTexteSaLicenceEtSonClub)
{
    const SourceNom lui = choix("DE LA ROCHEFOUCAULD-MONTMORENCY JEAN", "CLUB R", "05555555");
    prepare_concours(P, {.composition = "Mêlées", .formation = "Triplettes", .equilibrage = "SANS équilibrage"});
    auto etat = ouvre_etat(P);
    ASSERT_EQ(etat->Return_WN("ROCHE", lui).etat, R::LigneComplete);
    for (const QString &correction :
         {QStringLiteral("De La Rochefoucauld-Montmorency Jéan"), QStringLiteral("DE LA ROCHEFOUCAULD-MONTMORENCY JEAN 2")}) {
        SCOPED_TRACE(correction.toStdString());
        ASSERT_EQ(etat->Return_WModif(0, 1, correction).etat, R::Remplace);
        for (const QStringList &ligne : {etat->listT().at(0), lignes_stockees(P).at(0)}) {
            EXPECT_EQ(ligne.at(1), correction.toUpper());
            EXPECT_EQ(ligne.at(1 + champ_inscription::DECALAGE_LICENCE), "05555555");
            EXPECT_EQ(ligne.at(1 + champ_inscription::DECALAGE_CLUB), "CLUB R");
        }
        EXPECT_EQ(etat->Return_WN("ROCHE", lui).etat, R::Doublon);
        EXPECT_EQ(etat->nb_lignes(), 1);
    }
}

// A name made only of blanks or invisible characters is refused with a word,
// typed in the entry box or over a registered name, which stays; the box
// keeps them until Return says so.
TEST_F(SaisieNoms, UnNomDeBlancsOuDInvisiblesEstRefuseAvecUnMessage)
{
    prepare_concours(P, {.composition = "Mêlées", .formation = "Triplettes", .equilibrage = "SANS équilibrage"});
    stocke_lignes(P, {ligne_test(1, {"DUPONT"})});
    auto etat = ouvre_etat(P);
    for (const QString &texte : {QStringLiteral("   "), QStringLiteral("\u200B\u200B"), QStringLiteral(" \u00A0\u200B\u3164 ")}) {
        SCOPED_TRACE(texte.toStdString());
        EXPECT_EQ(etat->filtre_frappe(texte), texte);
        for (const R &r : {etat->Return_WN(texte), etat->Return_WModif(0, 1, texte)}) {
            EXPECT_EQ(r.etat, R::Doublon);
            EXPECT_TRUE(r.message.startsWith("Le nom tapé est vide : il ne porte que des blancs ou des caractères "
                                             "invisibles"))
                << r.message.toStdString();
        }
    }
    EXPECT_EQ(etat->nb_lignes(), 1);
    EXPECT_EQ(etat->listT().at(0).at(1), "DUPONT");
    EXPECT_EQ(etat->Return_WN("").etat, R::Rien); // Return on an empty box says nothing
}

TEST_F(SaisieNoms, UneTripletteCompleteEstStockeeAvecSesFichiers)
{
    prepare_concours(P);
    auto etat = ouvre_etat(P);
    R r = etat->Return_WN("  dupont jean ");
    EXPECT_EQ(r.etat, R::NomPlace);
    EXPECT_EQ(r.nom, "DUPONT JEAN");
    EXPECT_EQ(etat->colonne_WN(), 2);
    EXPECT_TRUE(lignes_stockees(P).isEmpty()); // nothing stored before the line is complete
    etat->Return_WN("martin");
    r = etat->Return_WN("durand");
    EXPECT_EQ(r.etat, R::LigneComplete);
    EXPECT_EQ(etat->colonne_WN(), 1);
    EXPECT_EQ(etat->line_ins().at(0), "2");

    QStringList attendue = ligne_test(1, {"DUPONT JEAN", "MARTIN", "DURAND"});
    EXPECT_EQ(lignes_stockees(P), QList<QStringList>{attendue});
    EXPECT_EQ(etat->listT(), QList<QStringList>{attendue});
    const QCborMap joueurs = dico(fi::chemin_dico_joueurs(P));
    EXPECT_EQ(joueurs.size(), 3);
    // A name that leaves its line incomplete is in slot 0, the last one in slot 1.
    EXPECT_EQ(joueurs.value("MARTIN").toArray().at(0).toString(), "MARTIN");
    EXPECT_EQ(joueurs.value("MARTIN").toArray().at(4).toString(), " ? ");
    EXPECT_EQ(joueurs.value("DURAND").toArray().at(1).toString(), "DURAND");
    EXPECT_EQ(joueurs.value("DURAND").toArray().at(5).toString(), " ? ");
    EXPECT_EQ(dico(fi::chemin_dico_Eq_tousjoueurs(P)).value("1").toArray(),
              (QCborArray{"1", "DUPONT JEAN", "MARTIN", "DURAND", ""}));
}

TEST_F(SaisieNoms, UnDoublonEstRefuseAvecSaPlace)
{
    prepare_concours(P, {.formation = "Doublettes"});
    stocke_lignes(P, {ligne_test(1, {"A", "B"}), ligne_test(2, {"C", "D"})});
    auto etat = ouvre_etat(P);
    struct Cas
    {
        QString nom;
        QString message;
    };
    for (const Cas &c : {Cas{"d", "Déjà inscrit Rang 2 colonne Nom2"}, Cas{" *A", "Déjà inscrit Rang 1 colonne Nom1"}}) {
        const R r = etat->Return_WN(c.nom);
        EXPECT_EQ(r.etat, R::Doublon);
        EXPECT_EQ(r.message, c.message);
    }
    // The second name of a doublette equal to its first: the line being built.
    etat->Return_WN("E");
    EXPECT_EQ(etat->Return_WN("E").message, "Déjà inscrit Rang 3 colonne Nom1");
    // A name of a struck-out line may be registered again.
    ASSERT_TRUE(etat->radier_ligne(0, false).fait);
    EXPECT_EQ(etat->Return_WN("A").etat, R::LigneComplete);
}

TEST_F(SaisieNoms, PrefixesDeTypeDansUneMelee)
{
    prepare_concours(P, {.composition = "Mêlées"});
    auto etat = ouvre_etat(P);
    EXPECT_EQ(etat->Return_WN("*").etat, R::PrefixeSeul);
    R r = etat->Return_WN("*dupont");
    EXPECT_EQ(r.nom, "DUPONT");
    EXPECT_EQ(etat->listT().at(0).at(champ_inscription::fg_joueur), "red");
    etat->Return_WN(":pointeur");
    etat->Return_WN("!tireur");
    etat->Return_WN("neutre");
    QStringList couleurs;
    for (const QStringList &l : lignes_stockees(P))
        couleurs.append(l.at(1) + "/" + l.at(champ_inscription::fg_joueur));
    EXPECT_EQ(couleurs, (QStringList{"DUPONT/red", "POINTEUR/darkorange", "TIREUR/blue", "NEUTRE/grey30"}));
    EXPECT_EQ(etat->Return_WN("!Dupont").etat, R::Doublon); // the type is no part of the name
}

TEST_F(SaisieNoms, LeFiltreDePrefixeSuitLEquilibrage)
{
    struct Cas
    {
        QString equilibrage;
        QString frappe;
        QString reste;
        QString type;
    };
    const QList<Cas> cas{
        {"FÉMININ / MASCULIN", "!a", "A", ""},           {"FÉMININ / MASCULIN", ":a", "A", ""},
        {"FÉMININ / MASCULIN", "  *a", "*A", "F"},       {"TIREUR / MILIEU / POINTEUR", "*a", "A", ""},
        {"TIREUR / MILIEU / POINTEUR", "!a", "!A", "T"}, {"TIREUR / MILIEU / POINTEUR", ":a", ":A", "P"},
        {"SANS équilibrage", "*a", "*A", ""},            {"SANS équilibrage", "!", "!", ""},
    };
    for (const Cas &c : cas) {
        ConfigInscriptions config;
        config.composition = "Mêlées";
        config.equilibrage = c.equilibrage;
        EtatInscriptions etat(P, config);
        EXPECT_EQ(etat.filtre_frappe(c.frappe), c.reste) << c.frappe.toStdString();
        EXPECT_EQ(etat.type_retenu(), c.type) << c.frappe.toStdString();
    }
}

TEST_F(SaisieNoms, RemplacementDUnNom)
{
    prepare_concours(P, {.composition = "Mêlées"});
    stocke_lignes(P, {ligne_test(1, {"A"}), ligne_test(2, {"B"})});
    auto etat = ouvre_etat(P);
    EXPECT_EQ(etat->Return_WModif(0, 1, "a").etat, R::Remplace); // the same name is accepted
    EXPECT_EQ(etat->Return_WModif(0, 1, "b").message, "Déjà inscrit Rang 2 colonne Nom1");
    const R r = etat->Return_WModif(1, 1, "*une femme au nom bien trop long pour sa case");
    EXPECT_EQ(r.etat, R::Remplace);
    EXPECT_EQ(r.nom, "UNE FEMME AU NOM BIEN TROP LONG POUR SA CASE"); // whole, without its prefix
    const QStringList stockee = lignes_stockees(P).at(1);
    EXPECT_EQ(stockee.at(1), "UNE FEMME AU NOM BIEN TROP LONG POUR SA CASE");
    EXPECT_EQ(stockee.at(champ_inscription::fg_joueur), "red");
    EXPECT_EQ(stockee.at(champ_inscription::reserve16), "");
    EXPECT_EQ(ouvre_etat(P)->listT().at(1).at(champ_inscription::fg_joueur), "red");
}

TEST_F(SaisieNoms, RemplacementDansUneEquipeNeDoublePasUnCoequipier)
{
    prepare_concours(P);
    stocke_lignes(P, {ligne_test(1, {"A", "B", "C"})});
    auto etat = ouvre_etat(P);
    EXPECT_EQ(etat->Return_WModif(0, 1, "C").message, "Déjà inscrit Rang 1 colonne Nom3");
    etat->Return_WN("D");
    EXPECT_EQ(etat->Return_WModif(0, 2, "D").message, "Déjà inscrit Rang 2 colonne Nom1");
    EXPECT_EQ(etat->Return_WModif(-1, 1, "E").etat, R::Remplace); // a name of the line being built
    EXPECT_EQ(etat->line_ins().at(1), "E");
}

TEST_F(SaisieNoms, UneEcritureRateeNeChangeRien)
{
    prepare_concours(P, {.formation = "Doublettes"});
    auto etat = ouvre_etat(P);
    etat->Return_WN("A");
    // The store file becomes unusable.
    QFile f(fi::chemin_INSCRIPTIONS(P));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(QByteArray(4096, 'x'));
    f.close();
    const R r = etat->Return_WN("B");
    EXPECT_EQ(r.etat, R::Echec);
    EXPECT_FALSE(r.message.isEmpty());
    EXPECT_EQ(etat->nb_lignes(), 0);
    EXPECT_EQ(etat->colonne_WN(), 2); // the box stays on the last name
}

TEST_F(SaisieNoms, SuiteDesEquipesChoisies)
{
    prepare_concours(P, {.formation = "Tête à tête"});
    auto etat = ouvre_etat(P);
    for (int i = 1; i <= 5; ++i)
        etat->Return_WN(QStringLiteral("N%1").arg(i));
    EXPECT_FALSE(etat->suite_active(false, QString()));
    etat->Return_WN("N6");
    EXPECT_TRUE(etat->suite_active(false, " "));
    EXPECT_FALSE(etat->suite_active(true, QString()));   // the edit box is open
    EXPECT_FALSE(etat->suite_active(false, "DUP"));      // text in the entry box
    ASSERT_TRUE(etat->radier_ligne(5, false).fait);
    EXPECT_FALSE(etat->suite_active(false, QString())); // 5 valid lines again
}

} // namespace

// A licence tells namesakes apart. The other DUPONT JEAN, picked or scanned
// with his own licence, is refused by name, told who is registered with which
// licence and how to go on; typed then under a name that tells him apart, he
// is registered with his own licence and club. Two players who share a
// licence both register; a licence typed alone is never a name.
TEST_F(SaisieNoms, UneLicenceDistingueLesHomonymes)
{
    prepare_concours(P, {.formation = "Doublettes"});
    auto etat = ouvre_etat(P);
    using champ_inscription::DECALAGE_CLUB;
    using champ_inscription::DECALAGE_LICENCE;
    // Each namesake pair fills one doublette: the first in Nom1, the other,
    // told apart, in Nom2.
    const struct
    {
        const char *cas;
        QString nom;
        SourceNom premier, homonyme;
        QString licence1, licence2, club2, distingue;
    } cas[] = {
        {"choisis", "DUPONT JEAN", choix("DUPONT JEAN", "CLUB A", "01111111"),
         choix("DUPONT JEAN", "CLUB B", "02222222"), "01111111", "02222222", "CLUB B", "dupont jean 2"},
        {"lus", "MARTIN LUC", lecteur("MARTIN", "LUC", "CLUB C", "03333333"),
         lecteur("MARTIN", "LUC", "CLUB D", "04444444"), "03333333", "04444444", "CLUB D", "MARTIN LUC (NICE)"},
    };
    int rang = 0;
    for (const auto &c : cas) {
        ++rang;
        ASSERT_EQ(etat->Return_WN(c.nom, c.premier).etat, R::NomPlace) << c.cas;
        const QString deja = QString("Déjà inscrit Rang %1 colonne Nom1").arg(rang);
        // The same player again, picked, scanned or typed.
        EXPECT_EQ(etat->Return_WN(c.nom, c.premier).message, deja) << c.cas;
        EXPECT_EQ(etat->Return_WN(c.nom.toLower()).message, deja) << c.cas;
        // His namesake: refused, and told what to do.
        const R r = etat->Return_WN(c.nom, c.homonyme);
        EXPECT_EQ(r.etat, R::Doublon) << c.cas;
        EXPECT_EQ(r.message, QString("Homonyme : %1, licence %2, est déjà inscrit Rang %3 colonne Nom1. Pour inscrire "
                                     "l'autre %1, licence %4, tapez « %1 » suivi de ce qui le distingue (« %1 2 », "
                                     "sa ville) puis Entrée : il garde sa licence et son club.")
                                 .arg(c.nom, c.licence1)
                                 .arg(rang)
                                 .arg(c.licence2))
            << c.cas;
        // Typed under a name that tells him apart: his licence and club.
        ASSERT_EQ(etat->Return_WN(c.distingue).etat, R::LigneComplete) << c.cas;
        const QStringList ligne = etat->listT().last();
        EXPECT_EQ(ligne.at(1), c.nom) << c.cas;
        EXPECT_EQ(ligne.at(2), c.distingue.toUpper()) << c.cas;
        EXPECT_EQ(ligne.at(2 + DECALAGE_LICENCE), c.licence2) << c.cas;
        EXPECT_EQ(ligne.at(2 + DECALAGE_CLUB), c.club2) << c.cas;
    }
    const QCborMap joueurs = dico(fi::chemin_dico_joueurs(P));
    EXPECT_EQ(joueurs.value("DUPONT JEAN 2").toArray().at(5).toString(), "02222222");
    // Only once: another name typed after is a player of his own.
    EXPECT_EQ(etat->Return_WN("DUPONT JEAN 3").etat, R::NomPlace);
    EXPECT_EQ(etat->line_ins().at(1 + DECALAGE_LICENCE), "");

    // Two players sharing a licence both register; the same licence under the
    // same base letters is one player spelt otherwise.
    ASSERT_EQ(etat->Return_WN("PETIT ANNE", choix("PETIT ANNE", "CLUB E", "05555555")).etat, R::LigneComplete);
    EXPECT_EQ(etat->Return_WN("PETIT ANNIE", choix("PETIT ANNIE", "CLUB E", "05555555")).etat, R::NomPlace);
    EXPECT_EQ(etat->Return_WN("PÉTIT ANNE", choix("PÉTIT ANNE", "CLUB E", "05555555")).message,
              "Déjà inscrit Rang 3 colonne Nom2");

    // A licence typed alone registers nobody under that name.
    for (const QString &licence : QStringList{"03000000", " 0300 0000 ", "*03000000"}) {
        const R r = etat->Return_WN(licence);
        EXPECT_EQ(r.etat, R::Doublon) << qPrintable(licence);
        EXPECT_TRUE(r.message.startsWith("Licence ") && r.message.contains("inconnue")) << qPrintable(r.message);
    }
    EXPECT_EQ(etat->Return_WModif(0, 1, "03000000").etat, R::Doublon);
    EXPECT_EQ(etat->nb_lignes(), 3);
}

// The namesake told apart comes again, picked, read or with his licence:
// the line that holds his licence under his bank name followed by what told
// him apart is his, « Déjà inscrit », and no later name takes his licence.
TEST_F(SaisieNoms, UnHomonymeDistingueEstLeMemeJoueurQuandIlRevient)
{
    prepare_concours(P, {.formation = "Tête à tête"});
    auto etat = ouvre_etat(P);
    using champ_inscription::DECALAGE_LICENCE;
    ASSERT_EQ(etat->Return_WN("DUPONT JEAN", choix("DUPONT JEAN", "CLUB A", "13000001")).etat, R::LigneComplete);
    ASSERT_EQ(etat->Return_WN("DUPONT JEAN", choix("DUPONT JEAN", "CLUB B", "13000002")).etat, R::Doublon);
    ASSERT_EQ(etat->Return_WN("dupont jean 2").etat, R::LigneComplete);
    ASSERT_EQ(etat->listT().at(1).at(1 + DECALAGE_LICENCE), "13000002");
    const struct
    {
        const char *cas;
        SourceNom source;
        QString deja;
    } cas[] = {
        {"choisi", choix("DUPONT JEAN", "CLUB B", "13000002"), "Déjà inscrit Rang 2 colonne Nom1"},
        {"lu", lecteur("DUPONT", "JEAN", "CLUB B", "13000002"), "Déjà inscrit Rang 2 colonne Nom1"},
        {"sans accent", choix("DUPONT JEAN", "CLUB B", "1300 0002"), "Déjà inscrit Rang 2 colonne Nom1"},
        {"le premier", choix("DUPONT JEAN", "CLUB A", "13000001"), "Déjà inscrit Rang 1 colonne Nom1"},
    };
    for (const auto &c : cas) {
        EXPECT_EQ(etat->Return_WN("DUPONT JEAN", c.source).message, c.deja) << c.cas;
        EXPECT_EQ(etat->Return_WN("dupont jean 3").etat, R::LigneComplete) << c.cas;
        EXPECT_EQ(etat->listT().last().at(1 + DECALAGE_LICENCE), "") << c.cas;
        // Over another line's name, in the edit box: refused the same.
        EXPECT_EQ(etat->Return_WModif(etat->nb_lignes() - 1, 1, "DUPONT JEAN", c.source).message, c.deja) << c.cas;
        ASSERT_TRUE(etat->radier_ligne(etat->nb_lignes() - 1, false).fait);
    }
    // His licence under another name is another player (a shared licence).
    EXPECT_EQ(etat->Return_WN("DUPONT JEANNE", choix("DUPONT JEANNE", "CLUB B", "13000002")).etat, R::LigneComplete);
}

// A name equal on base letters to a registered one is that player,
// « Déjà inscrit », typed or picked, while nothing says they are two: the
// banks hold one player of that name at most. When they hold two, it is a
// namesake: refused, told who is registered and how to register the other.
TEST_F(SaisieNoms, UnNomSurSaBaseEstLeJoueurInscritSaufDeuxJoueursDeCeNom)
{
    struct Banques : identite_inscrite::JoueursDesBanques
    {
        QHash<QString, identite_inscrite::Joueur> de_ce_nom;
        QSet<QString> sous_licence(const QString &) override { return {}; }
        QHash<QString, identite_inscrite::Joueur> de_nom(const QString &) override { return de_ce_nom; }
    } banques;
    const QString aucune = fichiers_inscriptions::AUCUNE;
    prepare_concours(P, {.formation = "Doublettes"});
    auto etat = ouvre_etat(P);
    etat->connait_les_banques(&banques, &aucune);
    ASSERT_EQ(etat->Return_WN("Éric Bertrand").etat, R::NomPlace);
    const QString deja = "Déjà inscrit Rang 1 colonne Nom1";
    // The other one is told apart under his own spelling.
    const QString homonyme = "Homonyme : ÉRIC BERTRAND est déjà inscrit Rang 1 colonne Nom1. Pour inscrire l'autre "
                             "ERIC BERTRAND, tapez « ERIC BERTRAND » suivi de ce qui le distingue (« ERIC BERTRAND 2 », "
                             "sa ville) puis Entrée.";
    const SourceNom lui = choix("ERIC BERTRAND", "CLUB E", "06666666");
    const struct
    {
        QString texte;
        SourceNom source;
        bool deux;
        QString message;
    } cas[] = {
        {"eric bertrand", {}, false, deja},
        {"ERIC  BERTRAND", {}, false, deja},
        {"*érîc bertrand", {}, false, deja},
        {"ERIC BERTRAND", lui, false, deja},
        {"eric bertrand", {}, true, homonyme},
        {"ERIC BERTRAND", lui, true,
         "Homonyme : ÉRIC BERTRAND est déjà inscrit Rang 1 colonne Nom1. Pour inscrire l'autre ERIC BERTRAND, licence "
         "06666666, tapez « ERIC BERTRAND » suivi de ce qui le distingue (« ERIC BERTRAND 2 », sa ville) puis "
         "Entrée : il garde sa licence et son club."},
    };
    for (const auto &c : cas) {
        banques.de_ce_nom.clear();
        if (c.deux)
            banques.de_ce_nom = {{"1", {}}, {"2", {}}};
        const R r = etat->Return_WN(c.texte, c.source);
        EXPECT_EQ(r.etat, R::Doublon) << qPrintable(c.texte);
        EXPECT_EQ(r.message, c.message) << qPrintable(c.texte);
    }
    // Told apart, he is another player, with his licence and club: under the
    // registered one's spelling too, names being compared so; the registered
    // one stays himself.
    ASSERT_EQ(etat->Return_WN("éric bertrand 2").etat, R::LigneComplete);
    EXPECT_EQ(etat->listT().last().at(2), "ÉRIC BERTRAND 2");
    EXPECT_EQ(etat->listT().last().at(2 + champ_inscription::DECALAGE_LICENCE), "06666666");
    EXPECT_EQ(etat->listT().last().at(2 + champ_inscription::DECALAGE_CLUB), "CLUB E");
    banques.de_ce_nom.clear();
    EXPECT_EQ(etat->Return_WN("ÉRIC BERTRAND").message, deja);
    EXPECT_EQ(etat->Return_WModif(0, 1, "ERIC BERTRAND").etat, R::Remplace); // his own cell
    EXPECT_EQ(etat->nb_lignes(), 1);
    // The other way round: a name without accents registered, then typed with them.
    ASSERT_EQ(etat->Return_WN("martin eloise").etat, R::NomPlace);
    EXPECT_EQ(etat->Return_WN("MARTIN ÉLOÏSE").message, "Déjà inscrit Rang 2 colonne Nom1");
}

} // namespace fichier_SaisieNomsTest
