#include "banks/banque_sous_la_regle.h"
#include "banks/caracteres_banque.h"
#include "banks/edition_banque.h"
#include "banks/fichiers_banque.h"
#include "banks/forme_licence.h"
#include "banks/saisie_adherent.h"
#include "common/ValueFile.h"
#include "formation/modification_composition.h"
#include "games/changement_nom.h"
#include "registrations/lecteur_qr.h"
#include "support/RacineTemporaire.h"

#include <QCborMap>
#include <QFile>
#include <QFileInfo>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <optional>
#include <unistd.h>

namespace fichier_UnNomSousLaRegleTest {

using namespace Qt::StringLiterals;

namespace {

lineAdherent joueur_nomme(const QString &nom, const QString &prenom, const QString &licence = QString(),
                          const QString &club = QString(), const QString &marque = QString())
{
    lineAdherent l = nouvelle_lineAdherent();
    l.met(champ_adherent::nom, nom);
    l.met(champ_adherent::prenom, prenom);
    l.met(champ_adherent::Licence, licence);
    l.met(champ_adherent::Nom_Club, club);
    l.met(champ_adherent::Imprim_licence, marque);
    l.met(champ_adherent::coul_case, u"ivory"_s);
    return l;
}

QStringList valeurs(const banque_adherents &banque, int champ)
{
    QStringList v;
    for (const lineAdherent &l : banque)
        v.append(l.valeur(champ));
    return v;
}

// How many reads the bank readers made of the local bank file.
class LecturesDeLaBanque
{
public:
    LecturesDeLaBanque()
    {
        ValueFile::remplace_lecture([this](int fd, void *tampon, size_t taille) -> ssize_t {
            const QString lien = QFile::symLinkTarget(u"/proc/self/fd/%1"_s.arg(fd));
            if (lien.endsWith(u"bk_locale_CR.pickle"_s))
                ++m_lectures;
            return ::read(fd, tampon, taille);
        });
    }
    ~LecturesDeLaBanque() { ValueFile::remplace_lecture({}); }
    LecturesDeLaBanque(const LecturesDeLaBanque &) = delete;
    LecturesDeLaBanque &operator=(const LecturesDeLaBanque &) = delete;
    int lectures() const { return m_lectures; }

private:
    int m_lectures = 0;
};

// One player, DE LA FONTAINE JEAN-ÉLIE, in the forms that look like his name
// on a screen or a card: runs of blanks, other space separators, a tab or a
// line break, characters drawn as nothing.
struct FormeVoisine
{
    const char *quoi;
    QString nom;
    QString prenom;
};
const QList<FormeVoisine> &formes_voisines()
{
    static const QList<FormeVoisine> formes{
        {"deux blancs", u"DE  LA FONTAINE"_s, u"JEAN-ÉLIE"_s},
        {"espace insécable", u"DE\u00A0LA FONTAINE"_s, u"JEAN-ÉLIE"_s},
        {"espaces fine et idéographique", u"DE\u202FLA\u3000FONTAINE"_s, u"JEAN-ÉLIE"_s},
        {"blanc et insécable", u"DE \u00A0LA FONTAINE"_s, u"JEAN-ÉLIE"_s},
        {"séparateur de ligne", u"DE\u2028LA FONTAINE"_s, u"JEAN-ÉLIE"_s},
        {"joueur de graphème", u"DE LA FON\u034FTAINE"_s, u"JEAN-ÉLIE"_s},
        {"sélecteur de variante", u"DE LA FONTAINE\uFE0F"_s, u"JEAN-ÉLIE"_s},
        {"sélecteur de variante supplémentaire", u"DE LA FONTAINE"_s, u"JEAN-\U000E0101ÉLIE"_s},
        {"remplissage hangul", u"DE LA \u3164FONTAINE"_s, u"JEAN-ÉLIE"_s},
        {"remplissages hangul de début et demi-chasse", u"DE \u115FLA\uFFA0 FONTAINE"_s, u"JEAN-ÉLIE"_s},
        {"remplissage de voyelle hangul", u"DE LA FONTAINE\u1160"_s, u"JEAN-ÉLIE"_s},
        {"blanc braille", u"DE\u2800LA FONTAINE"_s, u"JEAN-ÉLIE"_s},
        {"remplissage hangul entre deux mots", u"DE\u3164LA FONTAINE"_s, u"JEAN-ÉLIE"_s},
        {"voyelle khmère muette", u"DE LA FONTAINE"_s, u"JEAN\u17B4-ÉLIE"_s},
        {"sélecteur mongol", u"DE LA\u180B FONTAINE"_s, u"JEAN-ÉLIE"_s},
        {"accent décomposé et blanc insécable", u"DE LA FONTAINE"_s, u"JEAN-E\u0301LIE\u00A0"_s},
        {"tabulation", u"DE\tLA FONTAINE"_s, u"JEAN-ÉLIE"_s},
        {"saut de ligne", u"DE\nLA FONTAINE"_s, u"JEAN-ÉLIE"_s},
        {"retour chariot et saut de ligne", u"DE LA\r\nFONTAINE"_s, u"JEAN-ÉLIE"_s},
        {"fin de ligne Unicode", u"DE\u0085LA FONTAINE"_s, u"JEAN-ÉLIE"_s},
    };
    return formes;
}

const QString NOM = u"DE LA FONTAINE"_s;
const QString PRENOM = u"JEAN-ÉLIE"_s;

} // namespace

// Two names are one name when they are under the rule; case counts.
TEST(CaracteresBanque, namesAreComparedUnderTheRule)
{
    EXPECT_TRUE(meme_nom(u" DUPONT\u00A0 JEAN "_s, u"DUPONT JEAN"_s));
    EXPECT_TRUE(meme_nom(u"DUP\u034FONT JEAN"_s, u"DUPONT JEAN\uFE0F"_s));
    EXPECT_FALSE(meme_nom(u"DUPONT JEAN"_s, u"DUPONTJEAN"_s));
    EXPECT_FALSE(meme_nom(u"dupont jean"_s, u"DUPONT JEAN"_s));
    EXPECT_EQ(nom_sous_la_regle(u"  E\u0301TIENNE\u3000 LUC\u200B "_s), u"ÉTIENNE LUC"_s);
}

// Each look-alike form of one player, at each entry that compares names: the
// bank grid's entry row and its cell edit find the stored player, typed or
// stored in the look-alike form; the games window's name change refuses it
// against a registration stored either way; the start's rewrite stores it in
// the one form.
class UnNomSousLaRegle : public RacineTemporaire
{
};

TEST_F(UnNomSousLaRegle, eachLookAlikeFormIsTheSamePlayerAtEveryEntry)
{
    for (const FormeVoisine &f : formes_voisines()) {
        SCOPED_TRACE(f.quoi);
        EXPECT_EQ(texte_pour_banque(f.nom + u' ' + f.prenom).trimmed(), NOM + u' ' + PRENOM);

        // The bank grid: typed in the entry row, or as a correction of
        // another line, against the player stored clean and stored so.
        for (const bool stocke_voisin : {false, true}) {
            const banque_adherents banque{stocke_voisin ? joueur_nomme(f.nom, f.prenom) : joueur_nomme(NOM, PRENOM),
                                          joueur_nomme(u"MARTIN"_s, u"PAUL"_s)};
            const QString nom_tape = stocke_voisin ? NOM : f.nom;
            const QString prenom_tape = stocke_voisin ? PRENOM : f.prenom;
            EXPECT_EQ(saisie_adherent::voir_si_nom_prenom_deja_inscrit(banque, nom_tape, prenom_tape), 0);
            QStringList cellules(12);
            QString annee;
            cellules[champ_adherent::nom] = nom_tape;
            const auto suite = saisie_adherent::Return_WN(champ_adherent::prenom, prenom_tape, cellules, annee, banque, {});
            EXPECT_EQ(suite.genre, saisie_adherent::SuiteReturn::Doublon);
            EXPECT_EQ(suite.position, 0);
            banque_adherents corrigee = banque;
            corrigee[1].met(champ_adherent::prenom, prenom_tape);
            const auto modif = edition_banque::Return_WModif(corrigee, 1, champ_adherent::nom, nom_tape, annee);
            EXPECT_EQ(modif.genre, edition_banque::ResultatModif::Doublon);
            EXPECT_EQ(corrigee.at(1).valeur(champ_adherent::nom), u"MARTIN"_s);
        }

        // The games window's name change: the registered name, in either
        // form, against the other.
        const QString voisin = f.nom + u' ' + f.prenom;
        const QString net = NOM + u' ' + PRENOM;
        for (const auto &[inscrit, tape] : {std::pair{voisin, net}, std::pair{net, voisin}}) {
            QCborMap dico;
            dico[inscrit] = ValueFile::fromStringList({u"01234567"_s, inscrit, u"CLUB"_s, u"013"_s, u"0001"_s});
            EXPECT_TRUE(changement_nom::nom_refuse(dico, changement_nom::normalise_saisie(tape)));
            EXPECT_TRUE(changement_nom::nom_refuse(dico, tape));
            QStringList ligne(39), autre(39);
            ligne[0] = u"3"_s;
            ligne[1] = inscrit;
            autre[0] = u"9"_s;
            EXPECT_EQ(changement_nom::nom_deja_inscrit({ligne, autre}, u"9"_s, {{tape}}),
                      u"Déjà inscrit Rang 3 colonne Nom1"_s);
            EXPECT_EQ(changement_nom::nom_deja_inscrit({autre}, u"9"_s, {{inscrit}, {tape}}),
                      u"Déjà inscrit Rang 9 colonne Nom1"_s);
        }

        // The start: the stored form is put in the one form.
        banque_adherents banque{joueur_nomme(f.nom, f.prenom)};
        EXPECT_EQ(banque_sous_la_regle::met_sous_la_regle(banque), QStringList{NOM + u' ' + PRENOM});
        EXPECT_EQ(cle_nom_prenom_nette(banque.first()), NOM + u' ' + PRENOM);
    }
}

// A drawn player's name typed again in another spelling of its base letters,
// apostrophes or dashes, or with an accent on a blank, is a second copy of
// him: the mêlée's team edit and the games' name change refuse it, typed or
// drawn in either form. Names that differ by a mark making another letter of
// their script, or by what tells namesakes apart, are other players.
TEST(NomsDuTirage, aSecondCopyOfADrawnPlayerIsRefusedWhateverItsForm)
{
    const struct
    {
        QString un, autre;
        bool meme;
    } paires[] = {
        {u"ÉMILE RENÉ"_s, u"EMILE RENE"_s, true},
        {u"MÜLLER JÖRG"_s, u"MULLER JORG"_s, true},
        {u"CŒUR JEAN"_s, u"COEUR JEAN"_s, true},
        {u"İLHAN ALI"_s, u"ILHAN ALI"_s, true},
        {u"MARTIN PAUL"_s, u"ＭＡＲＴＩＮ ＰＡＵＬ"_s, true},
        {u"GROß HANS"_s, u"GROẞ HANS"_s, true},
        {u"GROß HANS"_s, u"gross hans"_s, true},
        {u"D’ARC JEANNE"_s, u"D'ARC JEANNE"_s, true},
        {u"DʼARC JEANNE"_s, u"D‘ARC JEANNE"_s, true},
        {u"SAINT‑ÉLOI ANNE"_s, u"SAINT-ELOI ANNE"_s, true},
        {u"SAINT–ÉLOI ANNE"_s, u"SAINT−ELOI ANNE"_s, true},
        {u"ÉMILE RENÉ"_s, u"EMILE \u0301RENE"_s, true},
        {u"ÉMILE RENÉ"_s, u"ÉMILE\tRENÉ"_s, true},
        {u"SAINT - ÉLOI ANNE"_s, u"SAINT-ELOI ANNE"_s, true},
        {u"D ’ARC JEANNE"_s, u"D'ARC JEANNE"_s, true},
        {u"D`ARC JEANNE"_s, u"D'ARC JEANNE"_s, true},
        {u"BRUN JEAN⁃PIERRE"_s, u"BRUN JEAN-PIERRE"_s, true},
        {u"مُحَمَّد عَلِي"_s, u"محمد علي"_s, true},
        {u"かとう ゆき"_s, u"がとう ゆき"_s, false},
        {u"АЙДА ИРИНА"_s, u"АИДА ИРИНА"_s, false},
        {u"SAINT ELOI ANNE"_s, u"SAINT-ELOI ANNE"_s, false},
        {u"कुमार राज"_s, u"कमार राज"_s, false},
        {u"ต้น สมชาย"_s, u"ตน สมชาย"_s, false},
        {u"MARTIN PIERRE"_s, u"MARTIN PIERRE 2"_s, false},
        {u"MOREAU LUC"_s, u"MOREL LUC"_s, false},
    };
    for (const auto &p : paires) {
        for (const auto &[tire, tape] : {std::pair{p.un, p.autre}, std::pair{p.autre, p.un}}) {
            SCOPED_TRACE(tire.toStdString() + " / " + tape.toStdString());
            // The mêlée: typed in another team's place.
            const formation equipes{{u"1"_s, tire}, {u"2"_s, u"AUTRE JOUEUR"_s}};
            const auto melee = modification_composition::voir_si_figure_deja(
                equipes, 3, modification_composition::frappe(tape), {1, 1});
            EXPECT_EQ(melee, p.meme ? std::optional(modification_composition::Place{0, 1}) : std::nullopt);
            // The games: typed over a player of team 9 while team 3 holds the
            // drawn name, picked from a bank or typed.
            const QString nom = changement_nom::normalise_saisie(tape).trimmed();
            QCborMap dico;
            dico[tire] = ValueFile::fromStringList({u"01234567"_s, tire, u"CLUB"_s, u"013"_s, u"0001"_s});
            QStringList ligne(39), autre(39);
            ligne[0] = u"3"_s;
            ligne[1] = tire;
            autre[0] = u"9"_s;
            autre[1] = u"ANCIEN"_s;
            const bool refuse = changement_nom::nom_refuse(dico, nom);
            const auto deja = changement_nom::nom_deja_inscrit({ligne, autre}, u"9"_s, {{nom}});
            EXPECT_EQ(refuse, p.meme);
            EXPECT_EQ(deja, p.meme ? std::optional(u"Déjà inscrit Rang 3 colonne Nom1"_s) : std::nullopt);
        }
    }
}

// The start's rewrite of a local bank an earlier build wrote: two lines that
// now bear one name both stay, each with its licence and card mark, in the
// bank and in the card-mark memory, the same way at every run, and the
// organizer is told which lines they are; a name in small letters takes the
// capitals the bank's entry writes; a licence its one form. A bank found so
// is not read again while its file stays as it is.
TEST_F(UnNomSousLaRegle, theStartKeepsBothPlayersThatNowShareANameAndSaysWhichLinesTheyAre)
{
    const banque_adherents ancienne{
        joueur_nomme(u"DUPONT"_s, u"JE\u034FAN"_s, u"1300001"_s, u"CLUB A"_s, u"✓"_s),
        joueur_nomme(u"MARTIN"_s, u"PAUL"_s, u"13000009"_s),
        joueur_nomme(u"DUPONT"_s, u"JEAN"_s, u"13000002"_s, u"CLUB B"_s, u"-"_s),
        joueur_nomme(u"dupré"_s, u"léa"_s, QString(), QString(), u"✓"_s),
        joueur_nomme(u"ROUX"_s, u"ANA\uFE0F"_s, QString(), QString(), u"✓"_s),
        joueur_nomme(u"ROUX"_s, u"ANA"_s, QString(), QString(), u"-"_s),
    };
    enregistre_bk_locale(ancienne);
    enregistre_dico_nom_prenom__lineIns_bk_locale(ancienne);
    enregistre_dico_nomprenom_coche(dico_nomprenom_coche(ancienne));

    const QStringList notes = banque_sous_la_regle::reprend_banque_locale();
    ASSERT_EQ(notes.size(), 3) << qPrintable(notes.join('\n'));
    EXPECT_THAT(notes.at(0).toStdString(), ::testing::HasSubstr("3 joueurs écrits par une version antérieure ont été remis"));
    EXPECT_THAT(notes.at(0).toStdString(), ::testing::EndsWith("avec l'index des noms : DUPONT JEAN, DUPRÉ LÉA, ROUX ANA."));
    const QString suite = u" Chacun garde sa licence et sa marque de carte ; pour les distinguer dans les listes, "
                          "corrigez le nom ou le prénom de l'un d'eux dans la banque locale."_s;
    EXPECT_EQ(notes.at(1), u"Banque locale : 2 joueurs portent maintenant le même nom DUPONT JEAN : ligne 1 (licence "
                           "01300001, CLUB A), ligne 3 (licence 13000002, CLUB B)."_s + suite);
    EXPECT_EQ(notes.at(2), u"Banque locale : 2 joueurs portent maintenant le même nom ROUX ANA : ligne 5 (sans licence), "
                           "ligne 6 (sans licence)."_s + suite);

    const banque_adherents banque = lecture_bk_locale();
    ASSERT_EQ(banque.size(), ancienne.size());
    EXPECT_EQ(valeurs(banque, champ_adherent::nom),
              (QStringList{u"DUPONT"_s, u"MARTIN"_s, u"DUPONT"_s, u"DUPRÉ"_s, u"ROUX"_s, u"ROUX"_s}));
    EXPECT_EQ(valeurs(banque, champ_adherent::prenom),
              (QStringList{u"JEAN"_s, u"PAUL"_s, u"JEAN"_s, u"LÉA"_s, u"ANA"_s, u"ANA"_s}));
    EXPECT_EQ(valeurs(banque, champ_adherent::Licence),
              (QStringList{u"01300001"_s, u"13000009"_s, u"13000002"_s, {}, {}, {}}));
    EXPECT_EQ(valeurs(banque, champ_adherent::Imprim_licence),
              (QStringList{u"✓"_s, {}, u"-"_s, u"✓"_s, u"✓"_s, u"-"_s}));

    // The memory keeps every player's mark: the two ROUX ANA without a
    // licence under their name, the first in the order of their old names
    // (the clean one, before the one with a variation selector) first.
    const dico_adherents coches = lecture_dico_nomprenom_coche();
    EXPECT_EQ(coches.size(), ancienne.size());
    EXPECT_EQ(coches.value(u"01300001"_s).valeur(champ_adherent::Imprim_licence), u"✓"_s);
    EXPECT_EQ(coches.value(u"13000002"_s).valeur(champ_adherent::Imprim_licence), u"-"_s);
    EXPECT_EQ(coches.value(u"DUPRÉ LÉA"_s).valeur(champ_adherent::Imprim_licence), u"✓"_s);
    EXPECT_EQ(coches.value(u"ROUX ANA"_s).valeur(champ_adherent::Imprim_licence), u"-"_s);
    EXPECT_EQ(coches.value(u"ROUX ANA (2)"_s).valeur(champ_adherent::Imprim_licence), u"✓"_s);
    // The name lookup is the bank's, as a save makes it: the later line.
    const dico_adherents noms = lecture_dico_nom_prenom__lineIns_bk_locale();
    EXPECT_EQ(noms.value(u"DUPONT JEAN"_s).valeur(champ_adherent::Licence), u"13000002"_s);
    EXPECT_TRUE(noms.contains(u"DUPRÉ LÉA"_s));

    // Found under the rule: the next starts read no bank line, until the
    // file changes.
    {
        const LecturesDeLaBanque lectures;
        EXPECT_TRUE(banque_sous_la_regle::reprend_banque_locale().isEmpty());
        EXPECT_TRUE(banque_sous_la_regle::reprend_banque_locale().isEmpty());
        EXPECT_EQ(lectures.lectures(), 0);
    }
    enregistre_bk_locale({joueur_nomme(u"petit"_s, u"jean"_s)});
    {
        const LecturesDeLaBanque lectures;
        EXPECT_EQ(banque_sous_la_regle::reprend_banque_locale().size(), 1);
        EXPECT_GT(lectures.lectures(), 0);
    }
    EXPECT_EQ(cle_nom_prenom(lecture_bk_locale().first()), u"PETIT JEAN"_s);
    // A bank under the rule that changes is read once, then no more.
    enregistre_bk_locale({joueur_nomme(u"GRAND"_s, u"JEAN"_s)});
    {
        const LecturesDeLaBanque lectures;
        EXPECT_TRUE(banque_sous_la_regle::reprend_banque_locale().isEmpty());
        EXPECT_GT(lectures.lectures(), 0);
    }
    {
        const LecturesDeLaBanque lectures;
        EXPECT_TRUE(banque_sous_la_regle::reprend_banque_locale().isEmpty());
        EXPECT_EQ(lectures.lectures(), 0);
    }
}

// Many players put in order, many names now shared: the start's notes name
// ten of each, then count the others.
TEST_F(UnNomSousLaRegle, theStartNotesNameTenThenCount)
{
    banque_adherents ancienne;
    for (int k = 0; k < 12; ++k) {
        const QString nom = u"NOM%1"_s.arg(QChar(char16_t(u'A' + k)));
        ancienne.append(joueur_nomme(nom, u"JEAN"_s, u"%1"_s.arg(13000001 + k)));
        ancienne.append(joueur_nomme(nom, u"JEAN\u034F"_s, u"%1"_s.arg(14000001 + k)));
    }
    enregistre_bk_locale(ancienne);
    const QStringList notes = banque_sous_la_regle::reprend_banque_locale();
    ASSERT_EQ(notes.size(), 12) << qPrintable(notes.join('\n'));
    EXPECT_THAT(notes.first().toStdString(),
                ::testing::EndsWith("NOMA JEAN, NOMB JEAN, NOMC JEAN, NOMD JEAN, NOME JEAN, NOMF JEAN, NOMG JEAN, "
                                    "NOMH JEAN, NOMI JEAN, NOMJ JEAN et 2 autres."));
    EXPECT_THAT(notes.at(1).toStdString(), ::testing::HasSubstr("NOMA JEAN : ligne 1 (licence 13000001), ligne 2 "
                                                                "(licence 14000001)."));
    EXPECT_THAT(notes.at(10).toStdString(), ::testing::HasSubstr("NOMJ JEAN : ligne 19"));
    EXPECT_EQ(notes.last(), u"Banque locale : 2 autres noms sont maintenant portés par plusieurs joueurs."_s);
}

// One form of a licence, whatever digits and zeros it comes with.
TEST(FormeLicence, asciiDigitsAtTheBanksWidthOrNothing)
{
    const QList<std::pair<QString, std::optional<QString>>> cas{
        {u"01234567"_s, u"01234567"_s},
        {u"1234567"_s, u"01234567"_s},
        {u" 1234567 "_s, u"01234567"_s},
        {u"０１２３４５６７"_s, u"01234567"_s},   // full width
        {u"１２３４５６７"_s, u"01234567"_s},
        {u"١٢٣٤٥٦٧"_s, u"01234567"_s},          // Arabic-Indic digits
        {u"0123 4567"_s, u"01234567"_s},
        {u"0123\u00A04567\u200B"_s, u"01234567"_s},
        {u"7"_s, u"00000007"_s},
        {u""_s, u""_s},
        {u"0"_s, u""_s},
        {u"00000000"_s, u""_s},
        {u"123456789"_s, std::nullopt},          // wider than the bank's licences
        {u"1234567A"_s, std::nullopt},
        {u"-1234567"_s, std::nullopt},
        {u"12²"_s, std::nullopt},
    };
    for (const auto &[texte, forme] : cas) {
        EXPECT_EQ(forme_licence(texte), forme) << qPrintable(texte);
        EXPECT_EQ(licence_en_forme(texte), forme.value_or(texte.trimmed())) << qPrintable(texte);
    }
}

// Where a licence comes in: the bank grid stores its one form and finds the
// licence another line holds in another form; the reader finds the player
// from a licence in other digits or without its leading zero.
TEST_F(UnNomSousLaRegle, aLicenceIsOneLicenceInTheGridAndAtTheReader)
{
    banque_adherents banque{joueur_nomme(u"DUPONT"_s, u"JEAN"_s, u"1234567"_s), joueur_nomme(u"MARTIN"_s, u"PAUL"_s)};
    for (const QString &tapee : {u"1234567"_s, u"01234567"_s, u"０１２３４５６７"_s}) {
        SCOPED_TRACE(qPrintable(tapee));
        QStringList cellules(12);
        QString annee;
        const auto suite = saisie_adherent::Return_WN(champ_adherent::Licence, tapee, cellules, annee, banque, {});
        EXPECT_EQ(suite.genre, saisie_adherent::SuiteReturn::Doublon);
        EXPECT_EQ(suite.position, 0);
        const auto modif = edition_banque::Return_WModif(banque, 1, champ_adherent::Licence, tapee, annee);
        EXPECT_EQ(modif.genre, edition_banque::ResultatModif::Doublon);
        EXPECT_EQ(banque.at(1).valeur(champ_adherent::Licence), QString());
    }
    const struct
    {
        QString tapee;
        bool admise;
        QString stockee;
    } saisies[] = {
        {u"７６５４３２１"_s, true, u"07654321"_s},
        {u" 7654321"_s, true, u"07654321"_s},
        {u"76543210"_s, true, u"76543210"_s},
        {u"7654321X"_s, false, {}},
        {u"076543210"_s, false, {}},
    };
    for (const auto &c : saisies) {
        SCOPED_TRACE(qPrintable(c.tapee));
        QStringList cellules(12);
        QString annee;
        const auto suite = saisie_adherent::Return_WN(champ_adherent::Licence, c.tapee, cellules, annee, banque, {});
        EXPECT_EQ(suite.genre, c.admise ? saisie_adherent::SuiteReturn::Colonne : saisie_adherent::SuiteReturn::Refus);
        if (c.admise) {
            EXPECT_EQ(cellules.at(champ_adherent::Licence), c.stockee);
        }
        banque_adherents corrigee = banque;
        const auto modif = edition_banque::Return_WModif(corrigee, 1, champ_adherent::Licence, c.tapee, annee);
        EXPECT_EQ(modif.genre, c.admise ? edition_banque::ResultatModif::Accepte : edition_banque::ResultatModif::Refus);
        EXPECT_EQ(corrigee.at(1).valeur(champ_adherent::Licence), c.stockee);
    }

    lineAdherent licencie = joueur_nomme(u"MOREL"_s, u"LUC"_s, u"08400102"_s, u"CLUB M"_s);
    licencie.met(champ_adherent::Reprise, u"2099"_s);
    enregistre_dicoLicence_lineGC(dicoLicence_lineGC({licencie}));
    RechercheJoueur recherche;
    for (const QString &lu : {u"08400102"_s, u"8400102"_s, u"０８４００１０２"_s, u"８４００１０２\r\n"_s}) {
        const lecteur_qr::Scan scan = lecteur_qr::analyse(lu, recherche, QString());
        EXPECT_EQ(scan.etat, lecteur_qr::Scan::Trouve) << qPrintable(lu);
        EXPECT_TRUE(scan.licence_federale) << qPrintable(lu);
        EXPECT_EQ(scan.code, u"08400102"_s) << qPrintable(lu);
        EXPECT_EQ(scan.nom_affiche, u"MOREL LUC"_s) << qPrintable(lu);
    }
}

} // namespace fichier_UnNomSousLaRegleTest
