// One player is one line of a bank, whose name holds a letter: the rule's
// capitals and blanks, the refusals at the entry and in the grid, the bank's
// writer, and what the federation import, the workbook restore and the start
// make of names that name nobody and of players given twice.

#include "banks/BanqueCR_Excel.h"
#include "banks/banque_sous_la_regle.h"
#include "banks/caracteres_banque.h"
#include "banks/edition_banque.h"
#include "banks/fichiers_banque.h"
#include "banks/index_noms.h"
#include "banks/recupere_bk_federale_de_GC.h"
#include "banks/saisie_adherent.h"
#include "banks/un_joueur_une_ligne.h"
#include "common/Erreur.h"
#include "registrations/lecteur_qr.h"
#include "support/RacineTemporaire.h"

#include <QDir>
#include <array>
#include <QFile>
#include <gmock/gmock.h>
#include <xlsxwriter.h>

namespace fichier_UnJoueurUneLigneTest {

using namespace Qt::StringLiterals;
using ::testing::HasSubstr;
using ::testing::Not;

namespace {

lineAdherent joueur(const QString &nom, const QString &prenom, const QString &licence = QString())
{
    lineAdherent l = nouvelle_lineAdherent();
    l.met(champ_adherent::nom, nom);
    l.met(champ_adherent::prenom, prenom);
    l.met(champ_adherent::Licence, licence);
    l.met(champ_adherent::Reprise, u"2099"_s);
    l.met(champ_adherent::coul_case, u"ivory"_s);
    return l;
}

// DUPONT JEAN 13000002 with his birth date, player code, card and photo
// marks and role: the fuller of a player's two lines.
lineAdherent dupont_complet()
{
    using namespace champ_adherent;
    lineAdherent l = joueur(u"DUPONT"_s, u"JEAN"_s, u"13000002"_s);
    l.met(Naissance, u"02/03/1960"_s);
    l.met(LicenceCR, u"CR0042"_s);
    l.met(Imprim_licence, u"✓"_s);
    l.met(photo, u"✓"_s);
    l.met(TouP, u"T"_s);
    return l;
}

QStringList noms(const banque_adherents &banque)
{
    QStringList n;
    for (const lineAdherent &l : banque)
        n.append(cle_nom_prenom(l) + u'|' + l.valeur(champ_adherent::Licence));
    return n;
}

// Names that name nobody under the rule: blanks, blank-looking symbols,
// invisible characters, an accent alone.
const QStringList &noms_sans_lettre()
{
    static const QStringList noms{u" "_s,       u"\u00A0 \u3000"_s, u"\u2800"_s, u"\u3164"_s, u"\u115F\u1160"_s,
                                  u"\uFFA0"_s,  u"\u200B\u200D"_s,  u"\u0301"_s, u"-"_s,      u"\u0301\u0308 ."_s};
    return noms;
}

std::string texte(const QString &t) { return t.toStdString(); }

} // namespace

// Capitals one character for one and stable; blank-looking symbols are
// blanks; a name without a letter or digit names nobody.
TEST(CaracteresBanque, capitalsOneForOneBlankLookingSymbolsAndNamesWithoutALetter)
{
    const QList<std::pair<QString, QString>> capitales_attendues{
        {u"groß hans"_s, u"GROß HANS"_s}, {u"ĆirIĆ łukasz"_s, u"ĆIRIĆ ŁUKASZ"_s}, {u"ǆuro"_s, u"ǄURO"_s},
        {u"ﬁlou"_s, u"ﬁLOU"_s},           {u"e\u0301ric"_s, u"E\u0301RIC"_s},     {u"ı\u0307"_s, u"İ"_s},
        {u"\U00010428\U0001042F"_s, u"\U00010400\U00010407"_s},
    };
    for (const auto &[nom, attendu] : capitales_attendues) {
        SCOPED_TRACE(texte(nom));
        const QString haut = capitales(nom);
        EXPECT_EQ(haut, attendu.normalized(QString::NormalizationForm_C));
        EXPECT_EQ(capitales(haut), haut);
        EXPECT_EQ(nom_pour_banque(nom_pour_banque(nom)), nom_pour_banque(nom));
    }
    EXPECT_EQ(nom_pour_banque(u" ĆIRIĆ\u2800łukasz "_s), u"ĆIRIĆ ŁUKASZ"_s);
    EXPECT_TRUE(meme_nom(u"ĆIRIĆ\u2800ŁUKASZ"_s, u"ĆIRIĆ ŁUKASZ"_s));
    EXPECT_TRUE(meme_nom(u"DE\u3164LA FONTAINE"_s, u"DE LA FONTAINE"_s));
    for (const QString &nom : noms_sans_lettre())
        EXPECT_FALSE(nom_lisible(nom)) << texte(nom);
    for (const QString &nom : {u"É"_s, u"7"_s, u"O'\u0301"_s, u"李"_s})
        EXPECT_TRUE(nom_lisible(nom)) << texte(nom);
}

// One player is his licence in its one form and his names on their base
// letters, as shown (name, blank, first name): a registration's one text of
// both names is the same player. Apostrophes and dashes are the keyboard's,
// the blanks beside them count for nothing; the vowel signs Arabic and Hebrew
// write at will, the dots of Ё and the stress accents count for nothing; a
// mark that makes another letter of its script (kana, Devanagari, Thai, Й, Ї,
// Ў, the hamza) makes another player.
TEST(UnJoueurUneLigneCle, aPlayerIsHisLicenceAndHisNamesOnTheirBaseLetters)
{
    const struct
    {
        std::array<QString, 3> a, b; // name, first name, licence
        bool meme;
    } cas[] = {
        {{u"GROß"_s, u"HANS"_s, u"13000001"_s}, {u"GROSS"_s, u"HANS"_s, u"13000001"_s}, true},
        {{u"GRIﬃN"_s, u"ﬁLOU"_s, u"13000001"_s}, {u"GRIFFIN"_s, u"FILOU"_s, u"13000001"_s}, true},
        {{u"DUPONT"_s, u"ÉMILE"_s, u"13000001"_s}, {u"DUPONT"_s, u"EMILE"_s, u"13000001"_s}, true},
        {{u"İLHAN"_s, u"ŒUVRE"_s, u"13000001"_s}, {u"ILHAN"_s, u"OEUVRE"_s, u"13000001"_s}, true},
        {{u"dupont "_s, u" jean"_s, u"1300001"_s}, {u"DUPONT"_s, u"JEAN"_s, u"01300001"_s}, true},
        {{u"DE LA"_s, u"TOUR JEAN"_s, u"13000001"_s}, {u"DE LA TOUR"_s, u"JEAN"_s, u"13000001"_s}, true},
        {{u"D’ARC"_s, u"JEANNE"_s, u"13000001"_s}, {u"D'ARC"_s, u"JEANNE"_s, u"13000001"_s}, true},
        {{u"DʼARC"_s, u"JEANNE"_s, u"13000001"_s}, {u"D‘ARC"_s, u"JEANNE"_s, u"13000001"_s}, true},
        {{u"SAINT‑ÉLOI"_s, u"ANNE‐MARIE"_s, u"13000001"_s}, {u"SAINT-ELOI"_s, u"ANNE–MARIE"_s, u"13000001"_s}, true},
        {{u"SAINT−ELOI"_s, u"ANNE—MARIE"_s, u"13000001"_s}, {u"SAINT－ELOI"_s, u"ANNE-MARIE"_s, u"13000001"_s}, true},
        {{u"ΆΝΝΑ"_s, u"ЁЛКИН"_s, u"13000001"_s}, {u"ΑΝΝΑ"_s, u"ЕЛКИН"_s, u"13000001"_s}, true},
        {{u"SAINT - ELOI"_s, u"ANNE -MARIE"_s, u"13000001"_s}, {u"SAINT-ELOI"_s, u"ANNE-MARIE"_s, u"13000001"_s}, true},
        {{u"D ’ARC"_s, u"JEANNE"_s, u"13000001"_s}, {u"D'ARC"_s, u"JEANNE"_s, u"13000001"_s}, true},
        {{u"D' ARC"_s, u"JEANNE"_s, u"13000001"_s}, {u"D ‘ ARC"_s, u"JEANNE"_s, u"13000001"_s}, true},
        {{u"SAINT – ÉLOI"_s, u"LUC"_s, u"13000001"_s}, {u"SAINT-ELOI"_s, u"LUC"_s, u"13000001"_s}, true},
        {{u"D`ARC"_s, u"JEANNE"_s, u"13000001"_s}, {u"D'ARC"_s, u"JEANNE"_s, u"13000001"_s}, true},
        {{u"DˋARC"_s, u"JEANNE"_s, u"13000001"_s}, {u"D` ARC"_s, u"JEANNE"_s, u"13000001"_s}, true},
        {{u"DUPONT"_s, u"JEAN⁃PIERRE"_s, u"13000001"_s}, {u"DUPONT"_s, u"JEAN-PIERRE"_s, u"13000001"_s}, true},
        {{u"مُحَمَّد"_s, u"عَلِي"_s, u"13000001"_s}, {u"محمد"_s, u"علي"_s, u"13000001"_s}, true},
        {{u"مـحـمـد"_s, u"عَلِيٌّ"_s, u"13000001"_s}, {u"محمد"_s, u"علي"_s, u"13000001"_s}, true},
        {{u"מֹשֶׁה"_s, u"כֹּהֵן"_s, u"13000001"_s}, {u"משה"_s, u"כהן"_s, u"13000001"_s}, true},
        {{u"ИВА́Н"_s, u"ЀЛЕНА"_s, u"13000001"_s}, {u"ИВАН"_s, u"ЕЛЕНА"_s, u"13000001"_s}, true},
        {{u"SAINT ELOI"_s, u"ANNE"_s, u"13000001"_s}, {u"SAINT-ELOI"_s, u"ANNE"_s, u"13000001"_s}, false},
        {{u"D ARC"_s, u"JEANNE"_s, u"13000001"_s}, {u"D'ARC"_s, u"JEANNE"_s, u"13000001"_s}, false},
        {{u"АЙДА"_s, u"ИРИНА"_s, u"13000001"_s}, {u"АИДА"_s, u"ИРИНА"_s, u"13000001"_s}, false},
        {{u"ХАЙТ"_s, u"ИРИНА"_s, u"13000001"_s}, {u"ХАИТ"_s, u"ИРИНА"_s, u"13000001"_s}, false},
        {{u"ЇЖАК"_s, u"ОЛЕНА"_s, u"13000001"_s}, {u"ІЖАК"_s, u"ОЛЕНА"_s, u"13000001"_s}, false},
        {{u"ЎЛАС"_s, u"ЯНА"_s, u"13000001"_s}, {u"УЛАС"_s, u"ЯНА"_s, u"13000001"_s}, false},
        {{u"هانئ"_s, u"علي"_s, u"13000001"_s}, {u"هاني"_s, u"علي"_s, u"13000001"_s}, false},
        {{u"かとう"_s, u"ゆき"_s, u"13000001"_s}, {u"がとう"_s, u"ゆき"_s, u"13000001"_s}, false},
        {{u"कुमार"_s, u"राज"_s, u"13000001"_s}, {u"कमार"_s, u"राज"_s, u"13000001"_s}, false},
        {{u"ต้น"_s, u"สมชาย"_s, u"13000001"_s}, {u"ตน"_s, u"สมชาย"_s, u"13000001"_s}, false},
        {{u"DUPONT"_s, u"JEAN"_s, u"13000001"_s}, {u"DUPONT"_s, u"JEAN"_s, u"13000002"_s}, false},
        {{u"MOREAU"_s, u"LUC"_s, u"13000001"_s}, {u"MOREL"_s, u"LUC"_s, u"13000001"_s}, false},
        {{u"DUPONT"_s, u"JEAN"_s, u"13000001"_s}, {u"DUPONT"_s, u"JEANNE"_s, u"13000001"_s}, false},
        {{u"DUPONT"_s, u"JEAN"_s, QString()}, {u"DUPONT"_s, u"JEAN"_s, QString()}, false},
        {{u"DUPONT"_s, u"JEAN"_s, u"00000000"_s}, {u"DUPONT"_s, u"JEAN"_s, u"00000000"_s}, false},
    };
    using namespace un_joueur_une_ligne;
    for (const auto &c : cas) {
        SCOPED_TRACE(texte(c.a[0] + u' ' + c.a[1] + u'/' + c.b[0] + u' ' + c.b[1]));
        const lineAdherent a = joueur(c.a[0], c.a[1], c.a[2]);
        const lineAdherent b = joueur(c.b[0], c.b[1], c.b[2]);
        EXPECT_EQ(meme_joueur(a, b), c.meme);
        EXPECT_EQ(meme_joueur(b, a), c.meme);
        EXPECT_EQ(cle_joueur(a), cle_joueur(c.a[2], c.a[0], c.a[1]));
        if (c.meme) {
            EXPECT_EQ(cle_joueur(a), cle_joueur(c.b[2], c.b[0] + u' ' + c.b[1], {}));
        }
    }
}

// A player on several lines becomes one line at the place of his last, with
// every field any of them fills, the later line's where several do; players
// sharing a licence and namesakes without one stay apart.
TEST(UnJoueurUneLigneFusion, aPlayerOnSeveralLinesBecomesOneHoldingEveryFilledField)
{
    using namespace champ_adherent;
    lineAdherent complete = dupont_complet();
    complete.metEntier(rang, 1);
    lineAdherent nue = joueur(u"DUPONT"_s, u"JEAN"_s, u"13000002"_s);
    nue.met(Reprise, u"2100"_s);
    nue.met(TouP, u" "_s);
    lineAdherent tierce = joueur(u"DUPONT"_s, u"JEAN"_s, u"13000002"_s);
    tierce.met(Nom_Club, u"BOULE D'OR"_s);
    tierce.met(Reprise, QString());

    lineAdherent attendue = complete;
    attendue.met(Reprise, u"2100"_s);
    attendue.met(Nom_Club, u"BOULE D'OR"_s);
    EXPECT_EQ(un_joueur_une_ligne::fusionne({complete, nue}).valeurs(), [&] {
        lineAdherent l = attendue;
        l.met(Nom_Club, QString());
        return l.valeurs();
    }());

    const lineAdherent autre = joueur(u"MOREL"_s, u"ANNE"_s, u"13000002"_s);
    const lineAdherent sans = joueur(u"SANS"_s, u"LICENCE"_s);
    banque_adherents banque{complete, sans, autre, nue, sans, joueur(u"GROß"_s, u"HANS"_s, u"13000003"_s), tierce,
                            joueur(u"GROSS"_s, u"HANS"_s, u"13000003"_s)};
    EXPECT_EQ(un_joueur_une_ligne::fusionne_repetitions(banque),
              (QStringList{u"licence 13000002 (DUPONT JEAN)"_s, u"licence 13000003 (GROSS HANS)"_s}));
    EXPECT_EQ(noms(banque), (QStringList{u"SANS LICENCE|"_s, u"MOREL ANNE|13000002"_s, u"SANS LICENCE|"_s,
                                        u"DUPONT JEAN|13000002"_s, u"GROSS HANS|13000003"_s}));
    EXPECT_EQ(banque.at(3).valeurs(), attendue.valeurs());
    EXPECT_EQ(banque.at(3).entier(rang), 1);
    banque_adherents une_par_joueur = banque;
    EXPECT_TRUE(un_joueur_une_ligne::fusionne_repetitions(une_par_joueur).isEmpty());
    EXPECT_EQ(une_par_joueur, banque);
}

class UnJoueurUneLigne : public RacineTemporaire
{
};

// The entry row and the grid's cell edit refuse a name or first name that
// names nobody, or longer than a card carries, and say why.
TEST_F(UnJoueurUneLigne, theEntryAndTheGridRefuseANameWithoutALetterOrTooLong)
{
    const banque_adherents banque{joueur(u"MARTIN"_s, u"PAUL"_s)};
    QStringList refuses = noms_sans_lettre();
    refuses.append(QString(LONGUEUR_MAX_NOM + 1, u'A'));
    for (const int colonne : {champ_adherent::nom, champ_adherent::prenom}) {
        for (const QString &nom : refuses) {
            SCOPED_TRACE(texte(nom.left(20)));
            QStringList cellules(12);
            cellules[champ_adherent::nom] = u"DUPONT"_s;
            QString annee;
            EXPECT_EQ(saisie_adherent::Return_WN(colonne, nom, cellules, annee, banque, {}).genre,
                      saisie_adherent::SuiteReturn::Refus);
            banque_adherents corrigee = banque;
            EXPECT_EQ(edition_banque::Return_WModif(corrigee, 0, colonne, nom, annee).genre,
                      edition_banque::ResultatModif::Refus);
            EXPECT_EQ(corrigee, banque);
        }
        QStringList cellules(12);
        QString annee;
        const QString long_admis(LONGUEUR_MAX_NOM, u'B');
        EXPECT_EQ(saisie_adherent::Return_WN(colonne, long_admis, cellules, annee, banque, {}).genre,
                  saisie_adherent::SuiteReturn::Colonne);
    }
    // Typed in small letters, a name takes its capitals one for one; the
    // player an earlier version stored with SS is the same player.
    QStringList cellules(12);
    QString annee;
    saisie_adherent::Return_WN(champ_adherent::nom, u"groß"_s, cellules, annee, banque, {});
    EXPECT_EQ(cellules.at(champ_adherent::nom), u"GROß"_s);
    const auto suite = saisie_adherent::Return_WN(champ_adherent::prenom, u"hans"_s, cellules, annee,
                                                  {joueur(u"GROSS"_s, u"HANS"_s)}, {});
    EXPECT_EQ(suite.genre, saisie_adherent::SuiteReturn::Doublon);
}

// Whichever path calls it, the bank's writer stores no second line of a
// player; namesakes without a licence, and two players sharing a licence, are
// stored. Names are refused where they are typed or brought in, not here: a
// line an earlier version stored without a letter in its name, or with a
// placeholder first name, stays in the bank at the start and saves again.
TEST_F(UnJoueurUneLigne, theWriterStoresNoSecondLineOfAPlayerAndSavesWhatAStartLeaves)
{
    const banque_adherents avant{joueur(u"MARTIN"_s, u"PAUL"_s, u"13000001"_s)};
    enregistre_bk_locale(avant);
    struct Cas
    {
        const char *quoi;
        banque_adherents banque;
    };
    QList<Cas> refuses;
    refuses.append({"même joueur, accent décomposé",
                    {joueur(u"DUPONT"_s, u"JÉRÔME"_s, u"13000003"_s), joueur(u"DUPONT"_s, u"JE\u0301RO\u0302ME"_s, u"13000003"_s)}});
    refuses.append({"même joueur, caractère invisible",
                    {joueur(u"DU\u200BPONT"_s, u"LUC"_s, u"1300004"_s), joueur(u"DUPONT"_s, u"LUC"_s, u"01300004"_s)}});
    refuses.append({"même joueur, ß écrit SS par une version antérieure",
                    {joueur(u"GROSS"_s, u"HANS"_s, u"13000006"_s), joueur(u"GROß"_s, u"HANS"_s, u"13000006"_s)}});
    for (const Cas &c : refuses) {
        SCOPED_TRACE(c.quoi);
        try {
            enregistre_bk_locale(c.banque);
            ADD_FAILURE() << "stored";
        } catch (const CarreauError &e) {
            EXPECT_THAT(texte(e.message()), HasSubstr("La banque locale n'est pas enregistrée."));
        }
        EXPECT_THROW(enregistre_bk_locale_avec_nouveau_joueur(c.banque), CarreauError);
        EXPECT_EQ(lecture_bk_locale(), avant);
    }
    banque_adherents admise{joueur(u"DUPONT"_s, u"JEAN"_s), joueur(u"DUPONT"_s, u"JEAN"_s),
                            joueur(u"MARTIN"_s, u"PAUL"_s, u"13000005"_s), joueur(u"MOREAU"_s, u"LUC"_s, u"13000005"_s),
                            joueur(u"TAPÉ"_s, QString()), joueur(u"DUPONT"_s, u"-"_s, u"13000007"_s)};
    for (int i = 0; i < noms_sans_lettre().size(); ++i)
        admise.append(joueur(noms_sans_lettre().at(i), u"JEAN"_s, u"130001%1"_s.arg(i, 2, 10, QChar(u'0'))));
    enregistre_bk_locale(admise);
    EXPECT_EQ(lecture_bk_locale(), admise);
}

namespace {

// Under one licence, two people whose names differ only by a mark that makes
// another letter of their script: kana voicing, a Devanagari vowel sign, a
// Thai tone mark.
const QList<std::array<QString, 3>> &deux_personnes_une_licence()
{
    static const QList<std::array<QString, 3>> paires{{u"08400006"_s, u"かとう"_s, u"がとう"_s},
                                                      {u"08400007"_s, u"कुमार"_s, u"कमार"_s},
                                                      {u"08400008"_s, u"ต้น"_s, u"ตน"_s}};
    return paires;
}

const QByteArray ENTETE = "LICENCE,NOM,PRENOM,DATENAISSANCE,SEXE,CATEGORIE,COMITE,NUMCLUB,NOMCLUB,PAYS,ANNEEREPRISE\r\n";

QByteArray rangee(const QString &licence, const QString &nom, const QString &prenom)
{
    return (licence + u',' + nom + u',' + prenom + u",01/01/2000,M,SEN,084,0042,CLUB,FRA,2099\r\n"_s).toUtf8();
}

} // namespace

// The import: a row repeated, or repeated with an invisible character or a
// blank-looking symbol, gives one line (reported as merged); two players sharing a licence stay two and are
// reported; rows without a licence share none; rows naming nobody are set
// aside and reported by licence; ß stays ß. A line of the old bank that the
// export gives again is not kept beside it; every other line kept beside the
// export stays whatever its names: a name without a letter, a placeholder
// first name, the players an earlier start gave back.
TEST_F(UnJoueurUneLigne, theImportGivesOneLinePerPlayerAndSetsAsideRowsNamingNobody)
{
    const banque_adherents gardees{joueur(u" "_s, u"LUC"_s, u"08400099"_s), joueur(u"MOREAU"_s, u"-"_s, u"13000020"_s),
                                   joueur(u"BLANC"_s, u"?"_s), joueur(u"PETIT"_s, u"."_s, u"13000022"_s),
                                   joueur(u"ROUX"_s, u"JEAN"_s)};
    enregistre_banque(chemin_bk_locale(), banque_adherents{joueur(u"DUPONT"_s, u"JEAN"_s, u"08400001"_s)} + gardees);
    const banque_adherents rendues{joueur(u"GIRARD"_s, u"-"_s, u"13000030"_s), joueur(u"\u0301"_s, u"ANNE"_s)};
    enregistre_banque(cheminJoint(dossier_banquesCR(), u"bk_locale_lignes_mises_de_cote.pickle"_s), rendues);
    ASSERT_THAT(texte(banque_sous_la_regle::reprend_banque_locale().join(u'\n')), HasSubstr("2 joueur(s) qu'une version"));
    const QByteArray export_csv = ENTETE + rangee(u"08400001"_s, u"DUPONT"_s, u"JEAN"_s)
        + rangee(u"08400001"_s, u"DUPONT"_s, u"JEAN"_s) + rangee(u"08400002"_s, u"ĆIRIĆ"_s, u"ŁUKASZ"_s)
        + rangee(u"08400002"_s, u"ĆIRIĆ\u2800"_s, u"Łukasz"_s) + rangee(u"08400003"_s, u"MAR\u200BTIN"_s, u"PAUL"_s)
        + rangee(u"08400003"_s, u"MARTIN"_s, u"PAUL"_s) + rangee(u"08400004"_s, u"MOREAU"_s, u"LUC"_s)
        + rangee(u"08400004"_s, u"MOREL"_s, u"ANNE"_s) + rangee(QString(), u"SANS"_s, u"LICENCE"_s)
        + rangee(QString(), u"AUTRE"_s, u"SANS"_s) + rangee(u"08400005"_s, u"\u200B\u200B"_s, u"\u200B"_s)
        + rangee(u"08400006"_s, u"   "_s, u"PAUL"_s) + rangee(u"08400007"_s, u"\u0301"_s, u"LUC"_s)
        + rangee(u"08400008"_s, u"\u2800"_s, u"ZOÉ"_s) + rangee(u"08400009"_s, u"GROß"_s, u"HANS"_s);
    const ResultatImport resultat = recupere_bk_federale_de_GC(export_csv, {u"084"_s, u"0042"_s, 2099});
    const RapportImport &rapport = resultat.rapport;

    QStringList attendus{u"AUTRE SANS|"_s,         u"ĆIRIĆ ŁUKASZ|08400002"_s, u"DUPONT JEAN|08400001"_s,
                         u"GROß HANS|08400009"_s,   u"MARTIN PAUL|08400003"_s,   u"MOREAU LUC|08400004"_s,
                         u"MOREL ANNE|08400004"_s, u"SANS LICENCE|"_s};
    std::sort(attendus.begin(), attendus.end());
    QStringList federale = noms(lecture_bk_federale());
    std::sort(federale.begin(), federale.end());
    EXPECT_EQ(federale, attendus);
    EXPECT_EQ(rapport.nb_licencies, attendus.size());
    attendus += noms(gardees + rendues);
    std::sort(attendus.begin(), attendus.end());
    QStringList locale = noms(lecture_bk_locale());
    std::sort(locale.begin(), locale.end());
    EXPECT_EQ(locale, attendus);
    EXPECT_EQ(rapport.licences_fusionnees, (QStringList{u"08400001"_s, u"08400002"_s, u"08400003"_s}));
    EXPECT_EQ(rapport.licences_en_double, QStringList{u"08400004"_s});
    EXPECT_EQ(rapport.nb_licences_en_double, 1);
    EXPECT_EQ(rapport.lignes_sans_nom, (QStringList{u"08400005"_s, u"08400006"_s, u"08400007"_s, u"08400008"_s}));
    EXPECT_THAT(texte(rapport.message()),
                HasSubstr("4 lignes dont le nom ou le prénom n'a ni lettre ni chiffre ont été ignorées : "
                          "08400005, 08400006, 08400007, 08400008."));
    EXPECT_THAT(texte(rapport.message()), HasSubstr("3 joueurs figurent chacun sur plusieurs lignes"));
    EXPECT_THAT(texte(rapport.message()), HasSubstr("1 licence est portée par des joueurs différents"));
    EXPECT_EQ(rapport.joueurs_partis, QStringList());
    EXPECT_THAT(texte(rapport.message()), Not(HasSubstr("n'y sont plus")));
    // What the import wrote the start leaves as it is.
    EXPECT_TRUE(banque_sous_la_regle::reprend_banque_locale().isEmpty());
}

// The import: a player given on several rows, under one licence and names
// equal on their base letters, in either order, is one line (federal and
// local banks, licence lookup) holding every filled value, the later row's
// where both are; the report names those licences apart from a licence that
// two players share, both kept. Two lines of one player that the old local
// bank keeps beside the export are one line too, said.
TEST_F(UnJoueurUneLigne, theImportMergesAPlayersRowsAndTellsThemFromASharedLicence)
{
    lineAdherent ancienne = joueur(u"BLANC"_s, u"PAUL"_s, u"13000009"_s);
    ancienne.met(champ_adherent::LicenceCR, u"CR0009"_s);
    ancienne.met(champ_adherent::photo, u"✓"_s);
    enregistre_banque(chemin_bk_locale(), {ancienne, joueur(u"BLANC"_s, u"PAUL"_s, u"13000009"_s)});
    QByteArray export_csv = ENTETE + "13000002,DUPONT,JEAN,02/03/1960,M,SEN,084,0042,BOULE D'OR,FRA,2099\r\n"
        + "13000002,DUPONT,JEAN,,,SEN,084,0042,,FRA,2100\r\n" + rangee(u"08400001"_s, u"GROß"_s, u"HANS"_s)
        + rangee(u"08400001"_s, u"GROSS"_s, u"HANS"_s) + rangee(u"08400002"_s, u"FILOU"_s, u"ANA"_s)
        + rangee(u"08400002"_s, u"ﬁLOU"_s, u"ANA"_s) + rangee(u"08400003"_s, u"DUPONT"_s, u"ÉMILE"_s)
        + rangee(u"08400003"_s, u"DUPONT"_s, u"EMILE"_s) + rangee(u"08400004"_s, u"ILHAN"_s, u"OEUVRE"_s)
        + rangee(u"08400004"_s, u"İLHAN"_s, u"ŒUVRE"_s) + rangee(u"08400005"_s, u"MOREAU"_s, u"LUC"_s)
        + rangee(u"08400005"_s, u"MOREL"_s, u"ANNE"_s);
    // Two people whose names differ by a mark that makes another letter of
    // their script.
    for (const auto &[licence, un, autre] : deux_personnes_une_licence())
        export_csv += rangee(licence, un, u"YUKI"_s) + rangee(licence, autre, u"YUKI"_s);
    const ResultatImport resultat = recupere_bk_federale_de_GC(export_csv, {u"084"_s, u"0042"_s, 2099});
    const RapportImport &rapport = resultat.rapport;

    QStringList attendus{u"DUPONT JEAN|13000002"_s, u"GROSS HANS|08400001"_s, u"ﬁLOU ANA|08400002"_s,
                         u"DUPONT EMILE|08400003"_s, u"İLHAN ŒUVRE|08400004"_s, u"MOREAU LUC|08400005"_s,
                         u"MOREL ANNE|08400005"_s};
    for (const auto &[licence, un, autre] : deux_personnes_une_licence())
        attendus << un + u" YUKI|"_s + licence << autre + u" YUKI|"_s + licence;
    std::sort(attendus.begin(), attendus.end());
    QStringList federale = noms(lecture_bk_federale());
    std::sort(federale.begin(), federale.end());
    EXPECT_EQ(federale, attendus);
    attendus.append(u"BLANC PAUL|13000009"_s);
    std::sort(attendus.begin(), attendus.end());
    QStringList locale = noms(lecture_bk_locale());
    std::sort(locale.begin(), locale.end());
    EXPECT_EQ(locale, attendus);
    EXPECT_EQ(rapport.nb_licencies, 13);

    const dico_adherents lookup = lecture_dicoLicence_lineGC();
    for (const lineAdherent &dupont : {lookup.value(u"13000002"_s), resultat.bk_locale.at(locale.indexOf(u"DUPONT JEAN|13000002"_s))}) {
        EXPECT_EQ(dupont.valeur(champ_adherent::Naissance), u"02/03/1960"_s);
        EXPECT_EQ(dupont.valeur(champ_adherent::Sexe), u"M"_s);
        EXPECT_EQ(dupont.valeur(champ_adherent::Nom_Club), u"BOULE D'OR"_s);
        EXPECT_EQ(dupont.valeur(champ_adherent::Reprise), u"2100"_s);
    }
    EXPECT_EQ(cle_nom_prenom(lookup.value(u"08400005"_s)), u"MOREL ANNE"_s);
    const lineAdherent &blanc = resultat.bk_locale.at(locale.indexOf(u"BLANC PAUL|13000009"_s));
    EXPECT_EQ(blanc.valeur(champ_adherent::LicenceCR), u"CR0009"_s);
    EXPECT_EQ(blanc.valeur(champ_adherent::photo), u"✓"_s);

    EXPECT_EQ(rapport.licences_fusionnees,
              (QStringList{u"13000002"_s, u"08400001"_s, u"08400002"_s, u"08400003"_s, u"08400004"_s}));
    EXPECT_EQ(rapport.nb_lignes_fusionnees, 5);
    EXPECT_EQ(rapport.licences_en_double, (QStringList{u"08400005"_s, u"08400006"_s, u"08400007"_s, u"08400008"_s}));
    EXPECT_EQ(rapport.nb_licences_en_double, 4);
    EXPECT_EQ(rapport.joueurs_reunis, QStringList{u"licence 13000009 (BLANC PAUL)"_s});
    const std::string message = texte(rapport.message());
    EXPECT_THAT(message, HasSubstr("5 joueurs figurent chacun sur plusieurs lignes du fichier des licenciés (même "
                                   "licence, même nom) : les lignes de chacun sont réunies en une, qui garde chaque "
                                   "valeur remplie : 13000002, 08400001, 08400002, 08400003, 08400004."));
    EXPECT_THAT(message, HasSubstr("4 licences sont portées chacune par des joueurs différents dans le fichier des "
                                   "licenciés : chacun garde sa ligne"));
    EXPECT_THAT(message, HasSubstr("1 joueur(s) de l'ancienne banque locale y figuraient sur plusieurs lignes"));
    EXPECT_THAT(message, ::testing::Not(HasSubstr("dernière ligne")));
    EXPECT_TRUE(rapport.joueurs_partis.isEmpty());
    EXPECT_EQ(banque_sous_la_regle::reprend_banque_locale(), QStringList());
}

// An export in Windows-1252 gives its apostrophe and dash bytes (0x92, 0x96)
// as ’ and –, and its grave accent (0x60) as `: a player it gives on a row so
// and on a row typed with ' and -, blanks beside them or not, is one line,
// and his name is stored as the export gave it; the search and the pick list
// reach him from the keyboard.
TEST_F(UnJoueurUneLigne, anExportInWindows1252KeepsOneLinePerPlayerWhateverItsApostrophesAndDashes)
{
    const QByteArray export_csv = ENTETE + "07000043,D\x92""ARC,JEANNE,01/01/2000,F,SEN,084,0042,CLUB,FRA,2099\r\n"
        + "07000043,D'ARC,JEANNE,,,SEN,084,0042,CLUB,FRA,2099\r\n"
        + "07000044,SAINT - ELOI,ANNE,,,SEN,084,0042,CLUB,FRA,2099\r\n"
        + "07000044,SAINT\x96\xC9""LOI,ANNE,01/01/2000,F,SEN,084,0042,CLUB,FRA,2099\r\n"
        + "07000044,SAINT-ELOI,ANNE,,,SEN,084,0042,CLUB,FRA,2099\r\n"
        + "07000045,L\x92HERMITE,LUC,01/01/2000,M,SEN,084,0042,CLUB,FRA,2099\r\n"
        + "07000046,O`NEIL,RYAN,01/01/2000,M,SEN,084,0042,CLUB,FRA,2099\r\n"
        + "07000046,O ' NEIL,RYAN,,,SEN,084,0042,CLUB,FRA,2099\r\n";
    const ResultatImport resultat = recupere_bk_federale_de_GC(export_csv, {u"084"_s, u"0042"_s, 2099});
    EXPECT_EQ(resultat.rapport.licences_fusionnees, (QStringList{u"07000043"_s, u"07000044"_s, u"07000046"_s}));
    EXPECT_TRUE(resultat.rapport.licences_en_double.isEmpty());
    const QStringList attendus{u"D'ARC JEANNE|07000043"_s, u"SAINT-ELOI ANNE|07000044"_s, u"L’HERMITE LUC|07000045"_s,
                               u"O ' NEIL RYAN|07000046"_s};
    for (const banque_adherents &banque : {lecture_bk_federale(), lecture_bk_locale()}) {
        QStringList lignes = noms(banque);
        EXPECT_THAT(lignes, ::testing::UnorderedElementsAreArray(attendus));
    }
    for (const QString &tape : {u"L'HERM"_s, u"l’h"_s}) {
        const QList<QStringList> trouves = IndexNoms(u"federale"_s).cherche(tape);
        ASSERT_EQ(trouves.size(), 1) << texte(tape);
        EXPECT_EQ(trouves.first().at(champ_index::nom_prenom), u"L’HERMITE LUC"_s);
    }
}

// The restore of a workbook that holds one player on two rows, the first
// full, the second bare: one line, at the place of the last, holding every
// filled value; the note names the row merged.
TEST_F(UnJoueurUneLigne, theRestoreMergesAPlayersRowsKeepingEveryFilledField)
{
    using namespace champ_adherent;
    lineAdherent complete = dupont_complet();
    const banque_adherents banque{complete, joueur(u"MOREL"_s, u"ANNE"_s, u"13000003"_s),
                                  joueur(u"DUPONT"_s, u"JEAN"_s, u"13000002"_s)};
    classeur_banque::sauvegarde_sur_excel(banque);
    const std::optional<BanqueCR_Excel::Restauration> restauration = classeur_banque::recupere_fichier_EXCEL();
    ASSERT_TRUE(restauration);
    ASSERT_EQ(noms(restauration->lignes), (QStringList{u"MOREL ANNE|13000003"_s, u"DUPONT JEAN|13000002"_s}));
    const lineAdherent &dupont = restauration->lignes.at(1);
    for (const int champ : {Naissance, LicenceCR, Imprim_licence, photo, TouP, Reprise})
        EXPECT_EQ(dupont.valeur(champ), complete.valeur(champ)) << champ;
    EXPECT_THAT(texte(restauration->rapport.join(u'\n')), HasSubstr("Lignes réunies : ligne 2, licence 13000002 (DUPONT JEAN)."));
    classeur_banque::enregistre_restauration(restauration->lignes);
    EXPECT_EQ(lecture_bk_locale(), restauration->lignes);
}

// A player's rows that agree on his club (no field two rows give differs)
// fill each other field by field: a club given on split rows is the club
// whole. Rows that name different clubs: his one line names one of them
// whole, the one named the latest (an older complete row does not beat a
// later one naming another club without its name), what it lacks taken only
// from rows that surely give that club; never a club made of two, whichever
// path merges them: the start, the restore of the workbook, the import. A
// member of the club, whose bank line names it, stays in the local bank with
// his role when the export splits his club over his rows; a player whose
// rows name another club latest leaves it.
TEST_F(UnJoueurUneLigne, aPlayersClubComesWholeFromOneOfHisRowsOnEveryPath)
{
    using Club = std::array<QString, 3>; // committee, club number, club name
    const Club club{u"013"_s, u"0042"_s, u"CLUB"_s}, autre{u"083"_s, u"0099"_s, u"AUTRE CLUB"_s};
    const Club numero{QString(), u"0042"_s, QString()}, nom{QString(), QString(), u"NOUVEAU NOM"_s};
    const Club comite{u"013"_s, QString(), QString()}, numero_et_nom{QString(), u"0042"_s, u"CLUB"_s};
    const Club numeros{u"013"_s, u"0042"_s, QString()}, nom_du_club{QString(), QString(), u"CLUB"_s};
    const Club autre_sans_nom{u"083"_s, u"0099"_s, QString()};
    const struct
    {
        QList<Club> rangees;
        Club attendu;
    } cas[] = {
        {{club, autre, numero}, autre},
        {{club, nom}, club},
        {{autre, numero, nom}, autre},
        {{comite, numero_et_nom}, club},
        {{numero_et_nom, comite}, club},
        {{numeros, nom_du_club}, club},
        {{autre, comite, numero_et_nom}, club},
        {{autre, numeros, nom_du_club}, club},
        {{club, autre_sans_nom}, autre_sans_nom},
        {{autre, club, autre_sans_nom}, autre},
        {{comite, autre_sans_nom, nom_du_club}, autre_sans_nom},
    };
    const auto ecrit = [](const Club &c) { return c[0] + u'/' + c[1] + u'/' + c[2]; };
    const auto club_de = [&ecrit](const lineAdherent &l) {
        using namespace champ_adherent;
        return texte(ecrit({l.valeur(Num_comite), l.valeur(Num_club), l.valeur(Nom_Club)}));
    };
    for (const auto &c : cas) {
        QStringList rangees;
        for (const Club &rangee : c.rangees)
            rangees.append(ecrit(rangee));
        SCOPED_TRACE(texte(rangees.join(u", "_s)));
        const std::string attendu = texte(ecrit(c.attendu));
        banque_adherents lignes;
        QByteArray export_csv = ENTETE;
        for (const Club &rangee : c.rangees) {
            lineAdherent l = joueur(u"DUPONT"_s, u"JEAN"_s, u"13000002"_s);
            l.met(champ_adherent::Num_comite, rangee[0]);
            l.met(champ_adherent::Num_club, rangee[1]);
            l.met(champ_adherent::Nom_Club, rangee[2]);
            lignes.append(l);
            export_csv += (u"13000002,DUPONT,JEAN,01/01/2000,M,SEN,%1,%2,%3,FRA,2099\r\n"_s.arg(rangee[0], rangee[1], rangee[2]))
                              .toUtf8();
        }
        // The start on a bank an earlier version left with his lines.
        enregistre_banque(chemin_bk_locale(), lignes);
        banque_sous_la_regle::reprend_banque_locale();
        const banque_adherents demarrage = lecture_bk_locale();
        ASSERT_EQ(demarrage.size(), 1);
        EXPECT_EQ(club_de(demarrage.first()), attendu);

        classeur_banque::sauvegarde_sur_excel(lignes);
        const std::optional<BanqueCR_Excel::Restauration> restauration = classeur_banque::recupere_fichier_EXCEL();
        ASSERT_TRUE(restauration);
        ASSERT_EQ(restauration->lignes.size(), 1);
        EXPECT_EQ(club_de(restauration->lignes.first()), attendu);

        // The import, the bank holding him at the club 013/0042 with his role.
        lineAdherent membre = joueur(u"DUPONT"_s, u"JEAN"_s, u"13000002"_s);
        membre.met(champ_adherent::Num_comite, club[0]);
        membre.met(champ_adherent::Num_club, club[1]);
        membre.met(champ_adherent::Nom_Club, club[2]);
        membre.met(champ_adherent::TouP, u"T"_s);
        enregistre_banque(chemin_bk_locale(), {membre});
        // No lookup of an earlier case: his club's name comes from his rows.
        QFile::remove(chemin_dicoLicence_lineGC());
        const RapportImport rapport = recupere_bk_federale_de_GC(export_csv, {club[0], club[1], 2099, true}).rapport;
        EXPECT_EQ(club_de(lecture_dicoLicence_lineGC().value(u"13000002"_s)), attendu);
        const banque_adherents federale = lecture_bk_federale();
        ASSERT_EQ(federale.size(), 1);
        EXPECT_EQ(club_de(federale.first()), attendu);
        std::vector<std::string> locale;
        for (const lineAdherent &l : lecture_bk_locale())
            locale.push_back(club_de(l) + ' ' + texte(l.valeur(champ_adherent::TouP)));
        const bool membre_du_club = c.attendu[0] == club[0] && c.attendu[1] == club[1];
        EXPECT_EQ(locale, membre_du_club ? std::vector<std::string>{attendu + " T"} : std::vector<std::string>{});
        EXPECT_EQ(texte(rapport.joueurs_partis.join(u", "_s)), membre_du_club ? "" : "DUPONT JEAN (13000002)");
    }
}

namespace {

// A workbook of the bank: row 1 its titles, then a row per player (name,
// first name, licence).
void ecrit_classeur(const QList<std::array<QString, 3>> &joueurs)
{
    QDir().mkpath(Paths::current().excel());
    const QString chemin = BanqueCR_Excel(classeur_banque::BANQUE_LOCALE).chemin();
    lxw_workbook *classeur = workbook_new(QFile::encodeName(chemin).constData());
    lxw_worksheet *feuille = workbook_add_worksheet(classeur, nullptr);
    for (int c = 0; c < champ_adherent::NB; ++c)
        worksheet_write_string(feuille, 0, lxw_col_t(c), BanqueCR_Excel::TITRES().at(c).toUtf8().constData(), nullptr);
    for (int r = 0; r < joueurs.size(); ++r) {
        const auto &[nom, prenom, licence] = joueurs.at(r);
        const auto ecrit = [&](int c, const QString &v) {
            if (!v.isEmpty())
                worksheet_write_string(feuille, lxw_row_t(r + 1), lxw_col_t(c), v.toUtf8().constData(), nullptr);
        };
        worksheet_write_number(feuille, lxw_row_t(r + 1), 0, r + 1, nullptr);
        ecrit(champ_adherent::nom, nom);
        ecrit(champ_adherent::prenom, prenom);
        ecrit(champ_adherent::Licence, licence);
        ecrit(champ_adherent::Reprise, u"2099"_s);
    }
    ASSERT_EQ(workbook_close(classeur), LXW_NO_ERROR);
}

} // namespace

// The restore: one player under two forms (a decomposed letter, an invisible
// character, a curly apostrophe) is one line, at the place of his last; two
// players sharing a licence stay two (names that differ by a kana's voicing
// mark too), reported; rows too long for a card are set aside and reported by
// licence; rows whose names hold no letter are players as the bank holds them
// (a workbook the program wrote comes back whole); names are stored under the
// rule, so that the next start rewrites none of them.
TEST_F(UnJoueurUneLigne, theRestoreGivesOneLinePerPlayerAndKeepsRowsWhoseNamesHoldNoLetter)
{
    ecrit_classeur({
        {u"DUPONT"_s, u"JÉRÔME"_s, u"13000001"_s},
        {u"DUPONT"_s, u"JE\u0301RO\u0302ME"_s, u"13000001"_s},
        {u"MAR\u200BTIN"_s, u"PAUL"_s, u"13000002"_s},
        {u"MARTIN"_s, u"PAUL"_s, u"13000002"_s},
        {u" "_s, u"LUC"_s, u"13000003"_s},
        {u"\u0301"_s, u"ANNE"_s, u"13000004"_s},
        {u"ĆIRIĆ"_s, u"\u2800"_s, u"13000005"_s},
        {QString(500, u'A'), u"JEAN"_s, u"13000006"_s},
        {u"groß"_s, u"hans"_s, u"13000007"_s},
        {u"MOREAU"_s, u"LUC"_s, u"13000008"_s},
        {u"MOREL"_s, u"ANNE"_s, u"13000008"_s},
        {u"D’ARC"_s, u"JEANNE"_s, u"13000009"_s},
        {u"D'ARC"_s, u"JEANNE"_s, u"13000009"_s},
        {u"かとう"_s, u"YUKI"_s, u"08400006"_s},
        {u"がとう"_s, u"YUKI"_s, u"08400006"_s},
    });
    const std::optional<BanqueCR_Excel::Restauration> restauration = classeur_banque::recupere_fichier_EXCEL();
    ASSERT_TRUE(restauration);
    EXPECT_EQ(noms(restauration->lignes),
              (QStringList{u"DUPONT JÉRÔME|13000001"_s, u"MARTIN PAUL|13000002"_s, u"  LUC|13000003"_s,
                           u"\u0301 ANNE|13000004"_s, u"ĆIRIĆ |13000005"_s, u"GROß HANS|13000007"_s,
                           u"MOREAU LUC|13000008"_s, u"MOREL ANNE|13000008"_s, u"D'ARC JEANNE|13000009"_s,
                           u"かとう YUKI|08400006"_s, u"がとう YUKI|08400006"_s}));
    const QString rapport = restauration->rapport.join(u'\n');
    EXPECT_THAT(texte(rapport), HasSubstr("La licence 13000008 figure 2 fois"));
    EXPECT_THAT(texte(rapport), HasSubstr("La licence 08400006 figure 2 fois"));
    EXPECT_THAT(texte(rapport), Not(HasSubstr("ni lettre ni chiffre")));
    EXPECT_THAT(texte(rapport), HasSubstr("dépasse 100 caractères ne sont pas reprises : ligne 9, licence 13000006"));
    EXPECT_THAT(texte(rapport), HasSubstr("Lignes réunies : ligne 2, licence 13000001 (DUPONT JÉRÔME), ligne 4, "
                                          "licence 13000002 (MARTIN PAUL), ligne 13, licence 13000009 (D’ARC JEANNE)."));
    EXPECT_THAT(texte(rapport), ::testing::Not(HasSubstr("La licence 13000001")));

    classeur_banque::enregistre_restauration(restauration->lignes);
    EXPECT_TRUE(banque_sous_la_regle::reprend_banque_locale().isEmpty());
    EXPECT_EQ(lecture_bk_locale(), restauration->lignes);
}

// A bank an earlier version wrote: a line naming nobody, two players each on
// two lines that the rule and the key make one (an invisible character, a
// curly apostrophe), two people of one licence whose names differ by a kana's
// voicing mark, a name with a braille blank. The start keeps
// the first as it is (no stored player leaves the bank), makes the player's
// two lines one, and says so; the bank is then saved as any other. (The start
// once took the first line out into a file of its own and kept only the
// player's last line.) A bank in the earlier full capitals (GROSS) stays as
// it is and the card printed as GROß reads. Its workbook restores it whole.
TEST_F(UnJoueurUneLigne, theStartKeepsEveryStoredPlayerAndKeepsEveryCardReading)
{
    const banque_adherents ancienne{
        joueur(u"DUPONT"_s, u"JE\u034FAN"_s, u"13000001"_s), joueur(u" "_s, u"LUC"_s, u"13000002"_s),
        joueur(u"DUPONT"_s, u"JEAN"_s, u"13000001"_s),      joueur(u"ĆIRIĆ\u2800ŁUKASZ"_s, u"ANA"_s, u"13000003"_s),
        joueur(u"GROSS"_s, u"HANS"_s, u"13000004"_s),      joueur(u"D’ARC"_s, u"JEANNE"_s, u"13000005"_s),
        joueur(u"D'ARC"_s, u"JEANNE"_s, u"13000005"_s),     joueur(u"かとう"_s, u"YUKI"_s, u"08400006"_s),
        joueur(u"がとう"_s, u"YUKI"_s, u"08400006"_s),
    };
    enregistre_banque(chemin_bk_locale(), ancienne);
    const QStringList notes = banque_sous_la_regle::reprend_banque_locale();
    const QString tout = notes.join(u'\n');
    EXPECT_THAT(texte(tout), HasSubstr("2 joueur(s) figuraient sur plusieurs lignes (même licence, même nom) ; chacun "
                                       "n'a plus qu'une ligne, à la place de sa dernière, qui garde tout ce que ses "
                                       "lignes portaient : licence 13000001 (DUPONT JEAN), licence 13000005 (D'ARC JEANNE)."));
    EXPECT_THAT(texte(tout), Not(HasSubstr("13000002")));
    const banque_adherents banque = lecture_bk_locale();
    EXPECT_EQ(noms(banque), (QStringList{u"  LUC|13000002"_s, u"DUPONT JEAN|13000001"_s, u"ĆIRIĆ ŁUKASZ ANA|13000003"_s,
                                         u"GROSS HANS|13000004"_s, u"D'ARC JEANNE|13000005"_s, u"かとう YUKI|08400006"_s,
                                         u"がとう YUKI|08400006"_s}));
    EXPECT_FALSE(QFile::exists(cheminJoint(dossier_banquesCR(), u"bk_locale_lignes_mises_de_cote.pickle"_s)));
    enregistre_bk_locale(banque);
    EXPECT_TRUE(banque_sous_la_regle::reprend_banque_locale().isEmpty());
    // Its workbook gives it back line for line.
    classeur_banque::sauvegarde_sur_excel(banque);
    const std::optional<BanqueCR_Excel::Restauration> restauration = classeur_banque::recupere_fichier_EXCEL();
    ASSERT_TRUE(restauration);
    EXPECT_EQ(restauration->lignes, banque);
    // Only the licence that two players share is said.
    ASSERT_EQ(restauration->rapport.size(), 1);
    EXPECT_THAT(texte(restauration->rapport.first()), HasSubstr("La licence 08400006 figure 2 fois"));

    RechercheJoueur recherche;
    for (const QString &carte : {u"GROß HANS"_s, u"GROSS HANS"_s, u"ĆIRIĆ\u2800ŁUKASZ ANA"_s, u"DUPONT JEAN"_s}) {
        const lecteur_qr::Scan scan = lecteur_qr::analyse(carte, recherche, u"SANS"_s);
        EXPECT_EQ(scan.etat, lecteur_qr::Scan::Trouve) << texte(carte);
        EXPECT_TRUE(scan.homonymes.isEmpty()) << texte(carte);
    }
}

} // namespace fichier_UnJoueurUneLigneTest
