// What the start makes of a local bank an earlier version left: no stored
// player leaves it; a player on two lines becomes one line keeping every
// filled field; players with a placeholder first name stay players whose
// cards read; the players an earlier version set aside in a file of their own
// come back, once; a damaged file of them blocks nothing; and what the start
// did is told once, even when the start is killed.

#include "banks/banque_sous_la_regle.h"
#include "banks/fichiers_banque.h"
#include "banks/index_noms.h"
#include "banks/planche_licences.h"
#include "banks/recupere_bk_federale_de_GC.h"
#include "banks/reprise_banques.h"
#include "banks/reprise_federale.h"
#include "common/FichierAtomique.h"
#include "common/PointDArret.h"
#include "common/ValueFile.h"
#include "registrations/lecteur_qr.h"
#include "support/EnfantArrete.h"
#include "support/FichiersLus.h"
#include "support/RacineTemporaire.h"

#include <QCborArray>
#include <QCborMap>
#include <QCborStreamWriter>
#include <QDir>
#include <QFile>
#include <gmock/gmock.h>
#include <functional>
#include <set>
#include <vector>
#include <cstdio>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

namespace fichier_RepriseBanqueLocaleTest {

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
    l.met(champ_adherent::Nom_Club, u"CLUB"_s);
    l.met(champ_adherent::coul_case, u"ivory"_s);
    return l;
}

// DUPONT JEAN as the bank knew him fully: birth date, player code, card and
// photo marks, role.
lineAdherent dupont_complet()
{
    lineAdherent l = joueur(u"DUPONT"_s, u"JEAN"_s, u"13000002"_s);
    l.met(champ_adherent::Naissance, u"02/03/1961"_s);
    l.met(champ_adherent::LicenceCR, u"K7Q2"_s);
    l.met(champ_adherent::Imprim_licence, u"✓"_s);
    l.met(champ_adherent::photo, u"✓"_s);
    l.met(champ_adherent::TouP, u"T"_s);
    return l;
}

// JEANNE D'ARC as the bank knew her fully (DUPONT JEAN's fields), her name
// written `nom`.
lineAdherent jeanne_complete(const QString &nom)
{
    lineAdherent l = dupont_complet();
    l.met(champ_adherent::nom, nom);
    l.met(champ_adherent::prenom, u"JEANNE"_s);
    return l;
}

const QStringList &prenoms_provisoires()
{
    static const QStringList prenoms{u"-"_s, u"."_s, u"?"_s, u"--"_s, u"'"_s, u"*"_s};
    return prenoms;
}

QString chemin_mises_de_cote() { return cheminJoint(dossier_banquesCR(), u"bk_locale_lignes_mises_de_cote.pickle"_s); }

std::string texte(const QString &t) { return t.toStdString(); }

// How many lines of the bank are `ligne`'s player (same licence and name).
qsizetype nb_lignes_de(const banque_adherents &banque, const lineAdherent &ligne)
{
    return std::count_if(banque.cbegin(), banque.cend(), [&](const lineAdherent &l) {
        return cle_nom_prenom_nette(l) == cle_nom_prenom_nette(ligne)
            && l.valeur(champ_adherent::Licence) == ligne.valeur(champ_adherent::Licence);
    });
}

// What an earlier version left: a player on two lines (the full one first),
// six players with a placeholder first name, a line without a name, and in
// the file beside the bank what it set aside (each line twice, as a bank put
// back from a copy made before its first start gets).
const banque_adherents &lignes_mises_de_cote()
{
    static const banque_adherents lignes{joueur(u"MOREAU"_s, u"-"_s, u"13000020"_s), joueur(u" "_s, u"LUC"_s, u"13000021"_s),
                                         joueur(u"BLANC"_s, u"?"_s)};
    return lignes;
}

banque_adherents ancienne_banque()
{
    banque_adherents banque{dupont_complet(), joueur(u"MARTIN"_s, u"PAUL"_s, u"13000001"_s)};
    for (int i = 0; i < prenoms_provisoires().size(); ++i)
        banque.append(joueur(u"PROVISOIRE%1"_s.arg(i), prenoms_provisoires().at(i), u"130001%1"_s.arg(i, 2, 10, QChar(u'0'))));
    banque.append(joueur(u"DUPONT"_s, u"JEAN"_s, u"13000002"_s));
    return banque;
}

void ecrit_ancien_etat()
{
    QDir(Paths::current().donnees()).removeRecursively();
    enregistre_banque(chemin_bk_locale(), ancienne_banque());
    enregistre_banque(chemin_mises_de_cote(), lignes_mises_de_cote() + lignes_mises_de_cote());
}

} // namespace

class RepriseBanqueLocale : public RacineTemporaire
{
};

// Two lines of one player become one, at his last line's place, holding every
// field the fuller one held; the note names his licence. The next start says
// nothing, and the bank saves as it is.
TEST_F(RepriseBanqueLocale, aPlayerOnTwoLinesKeepsEveryFilledField)
{
    const lineAdherent martin = joueur(u"MARTIN"_s, u"PAUL"_s, u"13000001"_s);
    enregistre_banque(chemin_bk_locale(), {dupont_complet(), martin, joueur(u"DUPONT"_s, u"JEAN"_s, u"13000002"_s)});
    const QStringList notes = reprise_banques::reprend();
    EXPECT_THAT(texte(notes.join(u'\n')), HasSubstr("1 joueur(s) figuraient sur plusieurs lignes (même licence, même nom) ; "
                                                   "chacun n'a plus qu'une ligne, à la place de sa dernière, qui garde "
                                                   "tout ce que ses lignes portaient : licence 13000002 (DUPONT JEAN)."));
    EXPECT_EQ(lecture_bk_locale(), (banque_adherents{martin, dupont_complet()}));
    reprise_banques::notes_montrees();
    EXPECT_EQ(reprise_banques::reprend(), QStringList());
    EXPECT_NO_THROW(enregistre_bk_locale(lecture_bk_locale()));
}

// A player an earlier version left on two lines, his club taken whole from
// the later one that gives no club name: his one line, in the local and in
// the federal bank, takes the name the federation's club list gives it.
TEST_F(RepriseBanqueLocale, aMergedClubWithoutANameTakesItFromTheFederationsClubList)
{
    ecritFichier(u"Gestion_Concours/Base.club"_s, "0130099/PETANQUE NEUVE\r\n0840042/LA BOULE DU SUD\r\n");
    const auto moreau = [](const QString &comite, const QString &club, const QString &nom_club) {
        lineAdherent l = joueur(u"MOREAU"_s, u"JEAN"_s, u"13000020"_s);
        l.met(champ_adherent::Num_comite, comite);
        l.met(champ_adherent::Num_club, club);
        l.met(champ_adherent::Nom_Club, nom_club);
        return l;
    };
    const banque_adherents ancienne{moreau(u"013"_s, u"0099"_s, u"PETANQUE NEUVE"_s),
                                    moreau(u"084"_s, u"0042"_s, QString())};
    enregistre_banque(chemin_bk_locale(), ancienne);
    enregistre_bk_federale(ancienne);
    reprise_banques::reprend();
    reprise_federale::reprend();
    const banque_adherents attendue{moreau(u"084"_s, u"0042"_s, u"LA BOULE DU SUD"_s)};
    for (const banque_adherents &banque : {lecture_bk_locale(), lecture_bk_federale()}) {
        EXPECT_EQ(banque, attendue);
        EXPECT_EQ(texte(banque.value(0).valeur(champ_adherent::Nom_Club)), "LA BOULE DU SUD");
    }
}

// A bank the last version found under its rule (its record says so) and left
// with two lines of one player that only the apostrophe tells apart: the
// start reads it again under the rule of today and makes them one line
// keeping every filled field; two people whose names differ by a kana's
// voicing mark stay two. The bank then saves.
TEST_F(RepriseBanqueLocale, aBankTheLastRuleFoundCleanIsTakenAgainUnderTodaysKey)
{
    const lineAdherent darc = jeanne_complete(u"D’ARC"_s);
    const lineAdherent kato = joueur(u"かとう"_s, u"YUKI"_s, u"08400006"_s);
    const lineAdherent gato = joueur(u"がとう"_s, u"YUKI"_s, u"08400006"_s);
    enregistre_banque(chemin_bk_locale(), {darc, kato, joueur(u"D'ARC"_s, u"JEANNE"_s, u"13000002"_s), gato});
    ValueFile::write(paths().donnees() + u"/.banque_locale_sous_la_regle.pickle"_s,
                     QCborMap{{u"regle"_s, 4}, {u"signature"_s, reprise_banques::signature(QFileInfo(chemin_bk_locale()))}});

    EXPECT_THAT(texte(reprise_banques::reprend().join(u'\n')), HasSubstr("licence 13000002 (D'ARC JEANNE)"));
    reprise_banques::notes_montrees();
    const lineAdherent une = jeanne_complete(u"D'ARC"_s);
    EXPECT_EQ(lecture_bk_locale(), (banque_adherents{kato, une, gato}));
    EXPECT_NO_THROW(enregistre_bk_locale(lecture_bk_locale()));
    EXPECT_EQ(reprise_banques::reprend(), QStringList());
}

// The banks the last version left, its record of the local bank found clean
// included: a player whose rows differ by the blanks beside an apostrophe or
// a dash, by a grave accent for an apostrophe, by – for - or by the vowel
// signs of Arabic is one line of the local bank and of the federal bank (its
// licence lookup and its name index too, the bank in the order of its index)
// from the next start on, keeping every filled field; people whose names
// differ by Й and И, and two players sharing a licence, stay two. The start
// after reads neither bank again, nor the indexes the start rewrote.
TEST_F(RepriseBanqueLocale, theBanksTheLastVersionLeftAreOneLinePerPlayerFromTheNextStart)
{
    const lineAdherent darc = jeanne_complete(u"D ’ARC"_s);
    lineAdherent eloi = joueur(u"SAINT - ELOI"_s, u"ANNE"_s, u"13000003"_s);
    eloi.met(champ_adherent::Naissance, u"01/01/1990"_s);
    const banque_adherents ancienne{
        darc,
        eloi,
        joueur(u"مُحَمَّد"_s, u"عَلِي"_s, u"13000004"_s),
        joueur(u"АЙДА"_s, u"ИРИНА"_s, u"13000005"_s),
        joueur(u"DURAND"_s, u"ALAIN"_s, u"13000006"_s),
        joueur(u"D`ARC"_s, u"JEANNE"_s, u"13000002"_s),
        joueur(u"SAINT–ELOI"_s, u"ANNE"_s, u"13000003"_s),
        joueur(u"محمد"_s, u"علي"_s, u"13000004"_s),
        joueur(u"АИДА"_s, u"ИРИНА"_s, u"13000005"_s),
        joueur(u"MARTIN"_s, u"LUC"_s, u"13000006"_s),
    };
    enregistre_banque(chemin_bk_locale(), ancienne);
    ValueFile::write(paths().donnees() + u"/.banque_locale_sous_la_regle.pickle"_s,
                     QCborMap{{u"regle"_s, 5}, {u"signature"_s, reprise_banques::signature(QFileInfo(chemin_bk_locale()))}});
    enregistre_bk_federale(ancienne);
    enregistre_dicoLicence_lineGC(dicoLicence_lineGC(ancienne));
    enregistre_bd_noms_alpha_pour_inscription(u"federale"_s, ancienne);

    EXPECT_THAT(texte(reprise_banques::reprend().join(u'\n')),
                HasSubstr("Banque locale : 3 joueur(s) figuraient sur plusieurs lignes"));
    reprise_banques::notes_montrees();
    EXPECT_THAT(texte(reprise_federale::reprend().join(u'\n')),
                HasSubstr("Banque fédérale : 3 joueur(s) figuraient sur plusieurs lignes"));
    reprise_banques::notes_montrees();
    const auto noms = [](const banque_adherents &banque) {
        QStringList l;
        for (const lineAdherent &ligne : banque)
            l.append(cle_nom_prenom_nette(ligne).trimmed() + u'|' + ligne.valeur(champ_adherent::Licence) + u'|'
                     + ligne.valeur(champ_adherent::Naissance));
        return l;
    };
    const banque_adherents federale = lecture_bk_federale();
    for (const banque_adherents &banque : {lecture_bk_locale(), federale})
        EXPECT_THAT(noms(banque),
                    ::testing::UnorderedElementsAre(u"D`ARC JEANNE|13000002|02/03/1961"_s, u"SAINT–ELOI ANNE|13000003|01/01/1990"_s,
                                                    u"محمد علي|13000004|"_s, u"АЙДА ИРИНА|13000005|"_s,
                                                    u"АИДА ИРИНА|13000005|"_s, u"DURAND ALAIN|13000006|"_s,
                                                    u"MARTIN LUC|13000006|"_s));
    const dico_adherents licences = lecture_dicoLicence_lineGC();
    for (const lineAdherent &ligne : federale) {
        if (ligne.valeur(champ_adherent::nom) != u"АЙДА"_s && ligne.valeur(champ_adherent::nom) != u"DURAND"_s) {
            EXPECT_EQ(licences.value(ligne.valeur(champ_adherent::Licence)), ligne) << texte(cle_nom_prenom_nette(ligne));
        }
    }
    for (const QString &tape : {u"D'ARC"_s, u"SAINT-E"_s, u"محمد"_s}) {
        const QList<QStringList> trouves = IndexNoms(u"federale"_s).cherche(tape);
        EXPECT_EQ(trouves.size(), 1) << texte(tape);
    }
    banque_adherents en_ordre = federale;
    trie_ordre_index(en_ordre);
    EXPECT_EQ(federale, en_ordre);
    for (const auto &[chemin, contenu] : fichiers_bd_noms_alpha(u"federale"_s, federale))
        EXPECT_EQ(contenuFichier(chemin), contenu) << texte(chemin);
    FichiersLus lus;
    EXPECT_EQ(reprise_banques::reprend(), QStringList());
    EXPECT_EQ(reprise_federale::reprend(), QStringList());
    for (const QString &banque : {chemin_bk_locale(), chemin_bk_federale()})
        EXPECT_EQ(lus.sous(banque), QStringList()) << texte(banque);
    for (const QString &bk : banques_avec_index())
        EXPECT_EQ(lus.sous(dossier_index(bk)), QStringList()) << texte(bk);
}

// The licence lookup of a federal bank an earlier version left, as the start
// finds it beside the bank: in step, it gives the merged line where it gave
// one of his lines and keeps the other player of a shared licence; missing,
// damaged, or the bank written by the generic stream classes, the lookup is
// made from the merged bank. The bank and its index come out alike.
TEST_F(RepriseBanqueLocale, theFederalBanksLookupComesOutOfItsMergeInStep)
{
    const lineAdherent darc = jeanne_complete(u"D ’ARC"_s);
    const lineAdherent durand = joueur(u"DURAND"_s, u"ALAIN"_s, u"13000006"_s);
    const lineAdherent martin = joueur(u"MARTIN"_s, u"LUC"_s, u"13000006"_s);
    const banque_adherents ancienne{darc, durand, joueur(u"ZOLA"_s, u"EMILE"_s, u"13000007"_s),
                                    joueur(u"D'ARC"_s, u"JEANNE"_s, u"13000002"_s), martin};
    const lineAdherent une = jeanne_complete(u"D'ARC"_s);
    enum Table { EnAccord, Absente, Abimee, Generique };
    const struct
    {
        const char *cas;
        Table table;
        // The line the lookup gives for the licence DURAND and MARTIN share.
        lineAdherent partagee;
    } cas[] = {
        {"in step", EnAccord, durand},
        {"missing", Absente, martin},
        {"damaged", Abimee, martin},
        {"bank of the stream classes", Generique, durand},
    };
    for (const auto &c : cas) {
        SCOPED_TRACE(c.cas);
        QDir(paths().donnees()).removeRecursively();
        if (c.table == Generique) {
            QFile f(chemin_bk_federale());
            ASSERT_TRUE(QDir().mkpath(dossier_banquesCR()));
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            QCborStreamWriter w(&f);
            w.startArray(); // lengths left open: the generic reader reads it
            for (const lineAdherent &ligne : ancienne) {
                w.startArray();
                for (const QString &v : ligne.valeurs())
                    w.append(v);
                w.endArray();
            }
            w.endArray();
        } else {
            enregistre_bk_federale(ancienne);
        }
        dico_adherents table = dicoLicence_lineGC(ancienne);
        table.insert(u"13000006"_s, durand); // as the import chose it
        if (c.table != Absente)
            enregistre_dicoLicence_lineGC(table);
        if (c.table == Abimee) {
            QFile f(chemin_dicoLicence_lineGC());
            ASSERT_TRUE(f.open(QIODevice::ReadWrite));
            f.resize(f.size() / 2);
        }
        enregistre_bd_noms_alpha_pour_inscription(u"federale"_s, ancienne);

        EXPECT_THAT(texte(reprise_federale::reprend().join(u'\n')), HasSubstr("licence 13000002 (D'ARC JEANNE)"));
        banque_adherents attendue{une, durand, joueur(u"ZOLA"_s, u"EMILE"_s, u"13000007"_s), martin};
        trie_ordre_index(attendue);
        EXPECT_EQ(lecture_bk_federale(), attendue);
        const dico_adherents lue = lecture_dicoLicence_lineGC();
        EXPECT_EQ(lue.size(), 3);
        EXPECT_EQ(lue.value(u"13000002"_s), une);
        EXPECT_EQ(lue.value(u"13000006"_s), c.partagee);
        for (const auto &[chemin, contenu] : fichiers_bd_noms_alpha(u"federale"_s, attendue))
            EXPECT_EQ(contenuFichier(chemin), contenu) << texte(chemin);
        EXPECT_EQ(reprise_federale::reprend(), QStringList());
    }
}

// Players with a placeholder first name, and one without a name, stay in the
// bank as they are: in its name lookup, their cards read as their own
// players, the bank saves again; the players an earlier version set aside
// (each twice in its file, one of them also in the bank, as a bank put back
// from a copy holds him) come back once each, and the file is done with.
TEST_F(RepriseBanqueLocale, noStoredPlayerLeavesTheBankAndThoseSetAsideComeBackOnce)
{
    ecrit_ancien_etat();
    banque_adherents avec_copie = ancienne_banque();
    avec_copie.append(lignes_mises_de_cote().first());
    enregistre_banque(chemin_bk_locale(), avec_copie);

    const QString notes = reprise_banques::reprend().join(u'\n');
    EXPECT_THAT(texte(notes), HasSubstr("2 joueur(s) qu'une version antérieure avait retirés de la banque et gardés dans "
                                        "le fichier bk_locale_lignes_mises_de_cote.pickle y sont remis : licence 13000021 "
                                        "(LUC), sans licence (BLANC ?)."));
    EXPECT_THAT(texte(notes), HasSubstr("licence 13000002 (DUPONT JEAN)"));
    EXPECT_FALSE(QFile::exists(chemin_mises_de_cote()));
    const banque_adherents banque = lecture_bk_locale();
    EXPECT_EQ(banque.size(), avec_copie.size() - 1 + 2);
    for (const lineAdherent &ligne : ancienne_banque() + lignes_mises_de_cote())
        EXPECT_EQ(nb_lignes_de(banque, ligne), 1) << texte(cle_nom_prenom_nette(ligne));
    reprise_banques::notes_montrees();
    EXPECT_EQ(reprise_banques::reprend(), QStringList());
    EXPECT_NO_THROW(enregistre_bk_locale(banque));

    RechercheJoueur recherche;
    for (const lineAdherent &ligne : banque) {
        if (ligne.valeur(champ_adherent::nom).trimmed().isEmpty())
            continue;
        SCOPED_TRACE(texte(cle_nom_prenom_nette(ligne)));
        const lecteur_qr::Scan scan = lecteur_qr::analyse(planche_licences::carte_de(ligne).qr, recherche, u"SANS"_s);
        EXPECT_EQ(scan.etat, lecteur_qr::Scan::Trouve);
        EXPECT_TRUE(scan.homonymes.isEmpty());
        EXPECT_THAT(texte(scan.ligne.join(u'|')), HasSubstr(texte(ligne.valeur(champ_adherent::nom))));
        EXPECT_THAT(texte(scan.ligne.join(u'|')), HasSubstr(texte(ligne.valeur(champ_adherent::prenom))));
    }
}

// The lines given back are the older lines of their players: what the bank
// holds now (a club, a birth date typed since) stays, and what only the old
// line held comes back. A placeholder first name is no first name when lines
// are told apart: « MARTIN - » given back beside « MARTIN » typed since under
// his licence is one line.
TEST_F(RepriseBanqueLocale, aLineGivenBackIsOlderThanTheBanksOwn)
{
    using namespace champ_adherent;
    lineAdherent ancien = dupont_complet();
    ancien.met(Nom_Club, u"ANCIEN"_s);
    ancien.met(Naissance, u"01/01/1950"_s);
    lineAdherent edite = joueur(u"DUPONT"_s, u"JEAN"_s, u"13000002"_s);
    edite.met(Nom_Club, u"NOUVEAU"_s);
    edite.met(Naissance, u"01/01/1960"_s);
    lineAdherent mis_de_cote = joueur(u"MARTIN"_s, u"-"_s, u"13000011"_s);
    mis_de_cote.met(photo, u"✓"_s);
    const lineAdherent tape = joueur(u"MARTIN"_s, QString(), u"13000011"_s);
    enregistre_banque(chemin_bk_locale(), {edite, tape});
    enregistre_banque(chemin_mises_de_cote(), {ancien, mis_de_cote});

    const QString notes = reprise_banques::reprend().join(u'\n');
    EXPECT_THAT(texte(notes), HasSubstr("licence 13000002 (DUPONT JEAN), licence 13000011 (MARTIN -)."));
    reprise_banques::notes_montrees();
    lineAdherent dupont = edite;
    for (const int champ : {LicenceCR, Imprim_licence, photo, TouP})
        dupont.met(champ, ancien.valeur(champ));
    lineAdherent martin = tape;
    martin.met(prenom, u"-"_s);
    martin.met(photo, u"✓"_s);
    EXPECT_EQ(lecture_bk_locale(), (banque_adherents{dupont, martin}));
    EXPECT_EQ(reprise_banques::reprend(), QStringList());
}

// A damaged file of lines set aside is kept under a dated name and said
// once; the bank is written and saves again; the next start says nothing.
TEST_F(RepriseBanqueLocale, aDamagedFileOfLinesSetAsideBlocksNothing)
{
    ecrit_ancien_etat();
    QFile abime(chemin_mises_de_cote());
    ASSERT_TRUE(abime.open(QIODevice::WriteOnly));
    abime.write(QByteArray(31, '\xff'));
    abime.close();

    const QString notes = reprise_banques::reprend().join(u'\n');
    EXPECT_THAT(texte(notes), HasSubstr("le fichier bk_locale_lignes_mises_de_cote.pickle, où une version antérieure "
                                        "gardait des joueurs retirés de la banque, est endommagé : il est gardé sous le nom "
                                        "« bk_locale_lignes_mises_de_cote.endommage-"));
    EXPECT_THAT(texte(notes), HasSubstr("licence 13000002 (DUPONT JEAN)"));
    EXPECT_THAT(texte(notes), Not(HasSubstr("pas enregistrée")));
    EXPECT_FALSE(QFile::exists(chemin_mises_de_cote()));
    EXPECT_EQ(QDir(dossier_banquesCR()).entryList({u"bk_locale_lignes_mises_de_cote.endommage-*"_s}).size(), 1);
    EXPECT_EQ(lecture_bk_locale().size(), ancienne_banque().size() - 1);
    reprise_banques::notes_montrees();
    EXPECT_EQ(reprise_banques::reprend(), QStringList());
    EXPECT_NO_THROW(enregistre_bk_locale(lecture_bk_locale()));
}

// A damaged file of the banks' notes is kept aside, dated, and said once; the
// banks are not touched.
TEST_F(RepriseBanqueLocale, aDamagedFileOfNotesIsKeptAsideAndSaidOnce)
{
    const QString chemin = paths().donnees() + u"/.notes_banques.pickle"_s;
    ASSERT_TRUE(QDir().mkpath(paths().donnees()));
    QFile abime(chemin);
    ASSERT_TRUE(abime.open(QIODevice::WriteOnly));
    abime.write(QByteArray(7, '\xff'));
    abime.close();

    const QString notes = reprise_banques::reprend().join(u'\n');
    EXPECT_THAT(texte(notes), HasSubstr("le fichier .notes_banques.pickle, qui gardait ce que la dernière modification "
                                        "des banques avait à dire, est endommagé : il est gardé sous le nom "
                                        "« .notes_banques.endommage-"));
    EXPECT_FALSE(QFile::exists(chemin));
    EXPECT_EQ(QDir(paths().donnees()).entryList({u".notes_banques.endommage-*"_s}, QDir::Files | QDir::Hidden).size(), 1);
    EXPECT_EQ(reprise_banques::reprend(), QStringList());
}

namespace {

const char *const ENFANT = "CARREAU_ENFANT_REPRISE";

// The child: the start, on the root named in ENFANT.
void demarre_enfant()
{
    Paths::setCurrent(Paths(QString::fromUtf8(qgetenv(ENFANT))));
    reprise_banques::reprend();
    reprise_banques::notes_montrees();
}

// The child: the start, killed once it has done its work, before its first
// window shows what it did.
void demarre_sans_montrer_enfant()
{
    Paths::setCurrent(Paths(QString::fromUtf8(qgetenv(ENFANT))));
    reprise_banques::reprend();
    ::kill(::getpid(), SIGKILL);
}

// The child: the merge of the federal bank an earlier version left, as the
// start makes it once its menu shows, on the root named in ENFANT.
void reprend_federale_enfant()
{
    Paths::setCurrent(Paths(QString::fromUtf8(qgetenv(ENFANT))));
    reprise_federale::reprend();
    reprise_banques::notes_montrees();
}

// The steps of `operation` run whole here, and those of its renames (the
// journal's first).
struct Etapes
{
    long toutes = 0;
    std::vector<long> renommages;
};
Etapes etapes_de(const std::function<void()> &operation)
{
    Etapes e;
    const long debut = PointDArret::nombre();
    FichierAtomique::remplace_renommage([&](const char *de, const char *vers) {
        e.renommages.push_back(PointDArret::nombre() - debut);
        return ::rename(de, vers);
    });
    operation();
    FichierAtomique::remplace_renommage({});
    e.toutes = PointDArret::nombre() - debut;
    return e;
}

// A damaged file of lines set aside, in place of the one ecrit_ancien_etat() writes.
void abime_mises_de_cote()
{
    QFile abime(chemin_mises_de_cote());
    ASSERT_TRUE(abime.open(QIODevice::WriteOnly));
    abime.write(QByteArray(31, '\xff'));
}

} // namespace

TEST_ENFANT_ARRETE(RepriseBanqueLocaleEnfant, demarre, demarre_enfant)
TEST_ENFANT_ARRETE(RepriseBanqueLocaleEnfant, demarreSansMontrer, demarre_sans_montrer_enfant)
TEST_ENFANT_ARRETE(RepriseBanqueLocaleEnfant, reprendFederale, reprend_federale_enfant)

// A start killed after its work, before it showed what it did: the next
// start tells it (the players given back and merged, or the damaged file of
// lines set aside, also when nothing else changes in the bank, and when a
// start already found the bank sound before the file came), with what an
// earlier run left unseen, which the start's change carries; once shown,
// it is not told again.
TEST_F(RepriseBanqueLocale, aStartKilledBeforeItShowsWhatItDidLeavesItToTheNext)
{
    const char *const abime_dit = "le fichier bk_locale_lignes_mises_de_cote.pickle, où une version antérieure gardait "
                                  "des joueurs retirés de la banque, est endommagé : il est gardé sous le nom "
                                  "« bk_locale_lignes_mises_de_cote.endommage-";
    const char *const fusion_dite = "qui garde tout ce que ses lignes portaient : licence 13000002 (DUPONT JEAN).";
    const char *const rendus_dit = "3 joueur(s) qu'une version antérieure avait retirés de la banque";
    // A restore whose window was closed before its report was seen.
    const char *const laisse_dit = "Récupération de votre BANQUE LOCALE effectuée : 4 joueurs repris du classeur";
    enum Banque { Ancienne, Saine, Verifiee };
    const struct
    {
        const char *cas;
        Banque banque;
        bool abime;
        const char *dit;
        bool laisse = false;
    } cas[] = {
        {"lines set aside", Ancienne, false, rendus_dit},
        {"a damaged file of them", Ancienne, true, abime_dit},
        {"a damaged file of them beside a sound bank", Saine, true, abime_dit},
        {"a damaged file of them beside a bank found sound", Verifiee, true, abime_dit},
        {"lines set aside, beside a report an earlier run left unseen", Ancienne, false, rendus_dit, true},
    };
    for (const auto &c : cas) {
        SCOPED_TRACE(c.cas);
        ecrit_ancien_etat();
        if (c.laisse)
            ValueFile::write(paths().donnees() + u"/.notes_banques.pickle"_s, QCborMap{{u"notes"_s, QCborArray{laisse_dit}}});
        if (c.banque != Ancienne) {
            enregistre_banque(chemin_bk_locale(), {joueur(u"MARTIN"_s, u"PAUL"_s, u"13000001"_s)});
            QFile::remove(chemin_mises_de_cote());
        }
        if (c.banque == Verifiee) {
            reprise_banques::reprend();
            reprise_banques::notes_montrees();
        }
        if (c.abime) {
            ASSERT_NO_FATAL_FAILURE(abime_mises_de_cote());
        }
        EXPECT_TRUE(lance_enfant_arrete(demarre_sans_montrer_enfant, {{ENFANT, racine()}}, 0).tue);
        const QString notes = reprise_banques::reprend().join(u'\n');
        EXPECT_THAT(texte(notes), HasSubstr(c.dit));
        if (c.banque == Ancienne) {
            EXPECT_THAT(texte(notes), HasSubstr(fusion_dite));
        }
        if (c.laisse) {
            EXPECT_THAT(texte(notes), HasSubstr(laisse_dit));
        }
        reprise_banques::notes_montrees();
        EXPECT_EQ(reprise_banques::reprend(), QStringList());
    }
}

// Something else than a file where the banks keep what a change has to say
// (a folder, a pipe, a link to itself): the start names it and what to do,
// makes its own change all the same and tells it; the bank saves again, and
// an import goes through.
TEST_F(RepriseBanqueLocale, somethingElseThanAFileWhereTheNotesGoBlocksNoSave)
{
    const QString chemin = paths().donnees() + u"/.notes_banques.pickle"_s;
    const QByteArray export_csv = "LICENCE,NOM,PRENOM,DATENAISSANCE,SEXE,CATEGORIE,COMITE,NUMCLUB,NOMCLUB,PAYS,ANNEEREPRISE\r\n"
                                  "13000001,MARTIN,PAUL,01/01/1960,M,SEN,084,0042,CLUB,FRA,2099\r\n";
    for (const char *sorte : {"dossier", "tube", "boucle"}) {
        SCOPED_TRACE(sorte);
        ecrit_ancien_etat();
        const std::string s = sorte;
        if (s == "dossier")
            ASSERT_TRUE(QDir().mkpath(chemin));
        else if (s == "tube")
            ASSERT_EQ(::mkfifo(QFile::encodeName(chemin).constData(), 0600), 0);
        else
            ASSERT_TRUE(QFile::link(chemin, chemin));
        const QString notes = reprise_banques::reprend().join(u'\n');
        EXPECT_THAT(texte(notes), HasSubstr(".notes_banques.pickle"));
        EXPECT_THAT(texte(notes), HasSubstr("Retirez-le"));
        EXPECT_THAT(texte(notes), HasSubstr("qui garde tout ce que ses lignes portaient : licence 13000002 (DUPONT JEAN)."));
        const banque_adherents banque = lecture_bk_locale();
        EXPECT_EQ(nb_lignes_de(banque, dupont_complet()), 1);
        EXPECT_NO_THROW(enregistre_bk_locale(banque));
        EXPECT_NO_THROW(recupere_bk_federale_de_GC(export_csv, {u"084"_s, u"0042"_s, 2099}));
        QFile::remove(chemin);
    }
}

// A start killed at each of its steps: the next start leaves the bank as a
// whole start does, and tells what the start did (the player merged, the
// players given back) unless the killed one ran to its end; the one after
// says nothing.
TEST_F(RepriseBanqueLocale, aStartKilledAtAnyStepStillTellsWhatItDid)
{
    ecrit_ancien_etat();
    // A child is killed at every step of a whole start from just before the
    // journal, and at every tenth step of the writes before it.
    const auto [etapes, renommages] = etapes_de([] { reprise_banques::reprend(); });
    const banque_adherents attendue = lecture_bk_locale();
    ASSERT_GT(renommages.size(), 3u);
    std::set<long> arrets;
    for (long k = 1; k < renommages.front() - 3; k += 10)
        arrets.insert(k);
    for (long k = std::max(1L, renommages.front() - 3); k <= etapes + 1; ++k)
        arrets.insert(k);
    int tues = 0;
    for (const long k : arrets) {
        SCOPED_TRACE(k);
        ecrit_ancien_etat();
        const FinEnfant fin = lance_enfant_arrete(demarre_enfant, {{ENFANT, racine()}}, int(k));
        verifie_arret(fin, k, etapes);
        tues += fin.tue;
        const QString notes = reprise_banques::reprend().join(u'\n');
        if (fin.tue) {
            EXPECT_THAT(texte(notes), HasSubstr("3 joueur(s) qu'une version antérieure avait retirés de la banque et "
                                                "gardés dans le fichier bk_locale_lignes_mises_de_cote.pickle y sont "
                                                "remis : licence 13000020 (MOREAU -), licence 13000021 (LUC), sans "
                                                "licence (BLANC ?)."));
            EXPECT_THAT(texte(notes), HasSubstr("qui garde tout ce que ses lignes portaient : licence 13000002 (DUPONT JEAN)."));
        } else {
            EXPECT_EQ(notes, QString());
        }
        EXPECT_EQ(lecture_bk_locale(), attendue);
        EXPECT_FALSE(QFile::exists(chemin_mises_de_cote()));
        reprise_banques::notes_montrees();
        EXPECT_EQ(reprise_banques::reprend(), QStringList());
    }
    EXPECT_GT(tues, 0);
}

namespace {

// A change the start makes (`operation`, made whole by the child `enfant`)
// over the state `ecrit` writes, killed at its journal's rename, at the next
// rename and at its last: the next start that finishes it says so as that
// change (`dite`), with what it had to say (`note`), never as an import nor a
// save of the bank; `apres` then checks the bank. Returns how many kills left
// the change for the next start to finish.
int arrets_d_un_changement_du_demarrage(const QString &racine, const std::function<void()> &ecrit,
                                        const std::function<void()> &operation, CorpsEnfant enfant,
                                        const char *dite, const char *note, const std::function<void()> &apres)
{
    ecrit();
    const auto [etapes, renommages] = etapes_de(operation);
    EXPECT_GT(renommages.size(), 3u);
    if (renommages.size() < 2)
        return 0;
    int acheves = 0;
    for (const long k : {renommages.front(), renommages.at(1), renommages.back()}) {
        SCOPED_TRACE(k);
        ecrit();
        const FinEnfant fin = lance_enfant_arrete(enfant, {{ENFANT, racine}}, int(k));
        verifie_arret(fin, k, etapes);
        const QString notes = reprise_banques::reprend().join(u'\n');
        EXPECT_THAT(texte(notes), Not(HasSubstr("récupération des licenciés")));
        EXPECT_THAT(texte(notes), Not(HasSubstr("dernier enregistrement")));
        if (notes.contains(u"achevée au démarrage"_s)) {
            ++acheves;
            EXPECT_THAT(texte(notes), HasSubstr(dite));
            EXPECT_THAT(texte(notes), HasSubstr(note));
        }
        apres();
    }
    return acheves;
}

} // namespace

// The merge of a federal bank an earlier version left, killed at its
// journal's rename, at the next rename and at its last: the next start
// finishes it and says what it finished, the merge and what it had to say,
// never an import; or, killed before, the merge is made again. Either way the
// bank has one line per player.
TEST_F(RepriseBanqueLocale, aMergeOfTheFederalBankKilledIsToldAsThatMerge)
{
    const banque_adherents ancienne{jeanne_complete(u"D’ARC"_s), joueur(u"MARTIN"_s, u"PAUL"_s, u"13000001"_s),
                                    joueur(u"D'ARC"_s, u"JEANNE"_s, u"13000002"_s)};
    const auto ecrit_federale = [&ancienne] {
        QDir(Paths::current().donnees()).removeRecursively();
        enregistre_bk_federale(ancienne);
        enregistre_dicoLicence_lineGC(dicoLicence_lineGC(ancienne));
        enregistre_bd_noms_alpha_pour_inscription(u"federale"_s, ancienne);
    };
    EXPECT_GT(arrets_d_un_changement_du_demarrage(
                  racine(), ecrit_federale, [] { reprise_federale::reprend(); }, reprend_federale_enfant,
                  "La réunion des lignes d'un même joueur dans la banque fédérale laissée par une version antérieure, "
                  "interrompue par un arrêt brutal, a été achevée au démarrage : la banque fédérale n'a plus qu'une "
                  "ligne par joueur.",
                  "Banque fédérale : 1 joueur(s) figuraient sur plusieurs lignes",
                  [] {
                      reprise_banques::notes_montrees();
                      reprise_federale::reprend();
                      reprise_banques::notes_montrees();
                      EXPECT_EQ(lecture_bk_federale().size(), 2);
                  }),
              0);
}

// The start's putting in order of a local bank an earlier version left,
// killed the same way: the next start that finishes it says so, never as a
// save of the bank; either way the bank is the one a whole start leaves.
TEST_F(RepriseBanqueLocale, aPuttingInOrderOfTheLocalBankKilledIsToldAsSuch)
{
    ecrit_ancien_etat();
    reprise_banques::reprend();
    reprise_banques::notes_montrees();
    const banque_adherents attendue = lecture_bk_locale();
    EXPECT_GT(arrets_d_un_changement_du_demarrage(
                  racine(), ecrit_ancien_etat, [] { reprise_banques::reprend(); }, demarre_enfant,
                  "La remise en ordre de la banque locale laissée par une version antérieure, interrompue par un "
                  "arrêt brutal, a été achevée au démarrage : la banque locale n'a plus qu'une ligne par joueur.",
                  "qui garde tout ce que ses lignes portaient : licence 13000002 (DUPONT JEAN).",
                  [&attendue] {
                      EXPECT_EQ(lecture_bk_locale(), attendue);
                      reprise_banques::notes_montrees();
                  }),
              0);
}

} // namespace fichier_RepriseBanqueLocaleTest
