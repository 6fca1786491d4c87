#include "games/changement_nom.h"

#include "banks/index_noms.h"
#include "common/Erreur.h"
#include "common/ValueFile.h"
#include "support/RacineTemporaire.h"

#include <QCborArray>
#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace fichier_ChangementNomTest {

namespace {

class ChangementNomTest : public ConcoursTemporaire
{
protected:
    // The local name index file of initial `initiale`, one record a line.
    void index_local(const QString &initiale, const QStringList &lignes)
    {
        QDir().mkpath(dossier_index(changement_nom::LOCALE));
        QFile f(cheminJoint(dossier_index(changement_nom::LOCALE), initiale + QStringLiteral(".txt")));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(lignes.join(QStringLiteral("\r\n")).toLatin1() + "\r\n");
    }
};

datac partie(const QString &eqA, const QString &nomsA, const QString &eqB, const QString &nomsB)
{
    datac g(champ::NB_CLASSIQUE, QString());
    g[champ::numEqA] = eqA;
    g[champ::noms1a4A] = nomsA;
    g[champ::numEqB] = eqB;
    g[champ::noms1a4B] = nomsB;
    return g;
}

} // namespace

// The team of a chosen name, on either side, with the name's place.
TEST_F(ChangementNomTest, theChosenNameGivesItsTeamAndPlace)
{
    const datac g = partie(" 3", " DUPONT Jean, MARTIN Luc", "7", " DURAND Eve, PETIT Léa, ROUX Max");
    const struct
    {
        QString nom;
        QString numEq;
        int position;
    } cas[] = {{"  MARTIN Luc", "3", 1}, {"ROUX Max", "7", 2}, {"DUPONT Jean ", "3", 0}};
    for (const auto &c : cas) {
        const auto e = changement_nom::trouve_equipe(g, c.nom);
        ASSERT_TRUE(e) << qPrintable(c.nom);
        EXPECT_EQ(e->numEq, c.numEq);
        EXPECT_EQ(e->position, c.position);
    }
    EXPECT_EQ(changement_nom::trouve_equipe(g, "ROUX Max")->noms.size(), 3);
    EXPECT_FALSE(changement_nom::trouve_equipe(g, "ROUX"));
    EXPECT_FALSE(changement_nom::trouve_equipe(g, "  "));
}

// Candidates: the index's records that begin with the text, all of them in
// file order (the table scrolls through them); with a bank and nothing found (or an initial the index cannot
// hold) the text alone with " ? "; without a bank, none.
TEST_F(ChangementNomTest, candidatesComeFromTheBankIndexInFileOrder)
{
    QStringList lignes;
    for (int i = 0; i < 12; ++i)
        lignes.append(QStringLiteral("DUP%1*Jean*01/01/1980*M*T*CLUB %1*0000000%1*013*00%1*2026").arg(QChar('A' + i)));
    lignes.append(QStringLiteral("DURAND*Eve*02/02/1990*F*P*PETANQUE*12345678*013*0042*2026"));
    index_local(QStringLiteral("D"), lignes);
    IndexNoms index(changement_nom::LOCALE);

    const QList<QStringList> douze = changement_nom::candidats(&index, QStringLiteral("DUP"));
    ASSERT_EQ(douze.size(), 12);
    for (int i = 0; i < douze.size(); ++i)
        EXPECT_EQ(douze.at(i).first(), QStringLiteral("DUP%1 Jean").arg(QChar('A' + i)));

    const QList<QStringList> un = changement_nom::candidats(&index, QStringLiteral("DURAND "));
    ASSERT_EQ(un.size(), 1);
    EXPECT_EQ(un.first(), (QStringList{"DURAND Eve", "02/02/1990", "F", "P", "PETANQUE", "12345678", "013", "0042", "2026"}));

    for (const QString &texte : {QStringLiteral("-DUP"), QStringLiteral("ZORRO")}) {
        const QList<QStringList> seul = changement_nom::candidats(&index, texte);
        ASSERT_EQ(seul.size(), 1);
        EXPECT_EQ(seul.first(), (QStringList{texte, "", "", "", " ? ", "", "", "", ""}));
        EXPECT_TRUE(changement_nom::sans_fiche(seul.first()));
    }
    EXPECT_TRUE(changement_nom::candidats(nullptr, QStringLiteral("DUP")).isEmpty());
    EXPECT_EQ(changement_nom::normalise_saisie(QStringLiteral("  dupont\n jean")), "DUPONT JEAN");
    EXPECT_EQ(changement_nom::normalise_saisie(QStringLiteral("groß\thans")), "GROß HANS");
    EXPECT_EQ(changement_nom::normalise_saisie(QStringLiteral("dupont\njean")), "DUPONT JEAN");
}

// " VALIDER ": a picked player brings his club, licence and numbers; a name
// typed without a pick leaves no data of the player it replaces; a name kept
// changes nothing. The dictionary (when not empty) gains the picks and loses
// the names replaced; a pick is refused only by a non-empty dictionary.
TEST_F(ChangementNomTest, validationWritesPicksAndTypedNamesAndUpdatesTheDictionary)
{
    QStringList lue(39, QString());
    lue[0] = "5";
    const QStringList avant = {"ALBERT Ann", "BRUNO Bob", "CESAR Cid"};
    for (int k = 0; k < 3; ++k) {
        lue[1 + k] = avant.at(k);
        lue[11 + k] = QStringLiteral("CLUB%1").arg(k);
        lue[21 + k] = QStringLiteral("LIC%1").arg(k);
        lue[25 + k] = avant.at(k); // the bank's name
        lue[31 + k] = "013";
        lue[35 + k] = QStringLiteral("000%1").arg(k);
    }
    const QStringList nouveau = {"NEUF Noe", "", "", "", "CLUB NEUF", "99999999", "069", "0777", "2026"};
    const changement_nom::validation v =
        changement_nom::valide(lue, "5", avant, {"ALBERT Ann", "NEUF Noe", "TAPE Tom"}, {{}, nouveau, {}});

    QStringList attendu = lue;
    attendu[2] = "NEUF Noe";
    attendu[12] = "CLUB NEUF";
    attendu[22] = "99999999";
    attendu[32] = "069";
    attendu[36] = "0777";
    attendu[26] = "NEUF Noe";
    attendu[3] = "TAPE Tom";
    attendu[13] = attendu[23] = attendu[27] = attendu[33] = attendu[37] = "";
    EXPECT_EQ(v.inscription, attendu);
    EXPECT_EQ(v.choisis, QList<QStringList>{nouveau});
    EXPECT_EQ(v.remplaces, (QStringList{"BRUNO Bob", "CESAR Cid"}));

    QCborMap dico;
    dico[QStringLiteral("BRUNO Bob")] = ValueFile::fromStringList({"LIC1", "BRUNO Bob", "CLUB1", "013", "0001"});
    dico[QStringLiteral("AUTRE Un")] = ValueFile::fromStringList({"1", "AUTRE Un", "X", "013", "0002"});
    const QCborMap apres = changement_nom::dico_apres_validation(dico, v.choisis, v.remplaces);
    EXPECT_FALSE(apres.contains(QStringLiteral("BRUNO Bob")));
    EXPECT_TRUE(apres.contains(QStringLiteral("AUTRE Un")));
    EXPECT_EQ(ValueFile::toStringList(apres.value(QStringLiteral("NEUF Noe"))),
              (QStringList{"99999999", "NEUF Noe", "CLUB NEUF", "069", "0777"}));
    EXPECT_TRUE(changement_nom::dico_apres_validation(QCborMap(), v.choisis, v.remplaces).isEmpty());

    EXPECT_TRUE(changement_nom::nom_refuse(dico, " AUTRE Un"));
    EXPECT_FALSE(changement_nom::nom_refuse(dico, "NEUF Noe"));
    EXPECT_FALSE(changement_nom::nom_refuse(QCborMap(), "AUTRE Un"));
}

// A new name is refused when another registered team holds it (a struck-out
// line does not count) or when two players of the team would bear it; a
// name the team holds already, moved to another player, is free.
TEST_F(ChangementNomTest, aNameAnotherTeamHoldsIsRefusedWithTheRegistrationsMessage)
{
    const auto ligne = [](const QString &rang, const QString &n1, const QString &n2) {
        QStringList l(39, QString());
        l[0] = rang;
        l[1] = n1;
        l[2] = n2;
        return l;
    };
    const QList<QStringList> inscrits = {ligne("7", "SEPT", "SEPT BIS"), ligne("=====", "RAYE", ""),
                                         ligne("9", "NEUF", "NEUF BIS")};
    struct Cas
    {
        QStringList noms;
        std::optional<QString> refus;
    } cas[] = {
        {{"SEPT", "NEUF BIS"}, QStringLiteral("Déjà inscrit Rang 7 colonne Nom1")},
        {{"NEUF", " SEPT BIS "}, QStringLiteral("Déjà inscrit Rang 7 colonne Nom2")},
        {{"NOUVEAU", "NOUVEAU"}, QStringLiteral("Déjà inscrit Rang 9 colonne Nom1")},
        {{"NEUF BIS", "NEUF"}, std::nullopt},
        {{"RAYE", "NEUF BIS"}, std::nullopt},
        {{"NOUVEAU", ""}, std::nullopt},
    };
    for (const Cas &c : cas) {
        QList<identite_inscrite::Joueur> joueurs;
        for (const QString &nom : c.noms)
            joueurs.append({nom});
        EXPECT_EQ(changement_nom::nom_deja_inscrit(inscrits, "9", joueurs), c.refus) << c.noms.join('/').toStdString();
    }

    // The registrations' dictionaries follow: the replaced name out, the new
    // one in with its bank record or as typed, the team's names in.
    QCborMap joueurs;
    joueurs[QStringLiteral("NEUF")] = QCborArray{"x"};
    joueurs[QStringLiteral("NEUF BIS")] = QCborArray{"y"};
    QCborMap equipes;
    const QStringList fiche = {"NOUVEAU Paul", "", "M", "T", "CLUB N", "123", "069", "0042", "2026"};
    changement_nom::dicos_apres_changement(joueurs, equipes, "9", {"NEUF", "NEUF BIS"}, {"NOUVEAU Paul", "TAPE"},
                                           {{"NOUVEAU Paul", fiche}});
    EXPECT_EQ(joueurs.keys(), (QList<QCborValue>{QStringLiteral("NOUVEAU Paul"), QStringLiteral("TAPE")}));
    EXPECT_EQ(ValueFile::toStringList(joueurs.value(QStringLiteral("NOUVEAU Paul"))), fiche);
    EXPECT_EQ(ValueFile::toStringList(joueurs.value(QStringLiteral("TAPE"))).value(1), "TAPE");
    EXPECT_EQ(ValueFile::toStringList(equipes.value(QStringLiteral("9"))),
              (QStringList{"9", "NOUVEAU Paul", "TAPE", "", ""}));
}

// The competition's dictionary: missing is empty; damaged is an error, never
// read as empty (a write would then lose it).
TEST_F(ChangementNomTest, theDictionaryFileIsReadOrRefused)
{
    EXPECT_TRUE(changement_nom::lecture_dico(P).isEmpty());
    QCborMap dico;
    dico[QStringLiteral("A B")] = ValueFile::fromStringList({"1", "A B", "C", "013", "0001"});
    ValueFile::write(cheminJoint(P, changement_nom::FICHIER_DICO), dico);
    EXPECT_EQ(changement_nom::lecture_dico(P), dico);
    QFile f(cheminJoint(P, changement_nom::FICHIER_DICO));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("\xff\xff\xff");
    f.close();
    EXPECT_THROW(changement_nom::lecture_dico(P), CarreauError);
}

} // namespace fichier_ChangementNomTest
