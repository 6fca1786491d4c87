#include "banks/fichiers_banque.h"
#include "banks/recherche_joueur.h"
#include "common/Erreur.h"
#include "support/RacineTemporaire.h"

#include <QCborArray>
#include <QCborMap>
#include <QCborStreamWriter>

namespace fichier_CborLignesTest {

namespace {

// Lines with every head size and value form the banks hold.
banque_adherents banque_variee()
{
    lineAdherent a(25);
    a.met(champ_adherent::nom, QStringLiteral("ÉMERY"));
    a.met(champ_adherent::prenom, QStringLiteral("ZOÉ 😀"));
    a.metEntier(champ_adherent::rang, 1);
    a.metEntier(champ_adherent::Reprise, 2025);
    a.metEntier(champ_adherent::r14, -1);
    a.metEntier(champ_adherent::r15, -100000);
    a.metEntier(champ_adherent::r16, 70000);
    a.metEntier(champ_adherent::r17, 5000000000LL);
    a.metEntier(champ_adherent::r18, 23);
    a.metEntier(champ_adherent::r19, 24);
    a.met(champ_adherent::Imprim_licence, QStringLiteral("✓"));
    lineAdherent b(23);
    b.met(champ_adherent::nom, QString(300, u'B'));
    b.met(champ_adherent::prenom, QString(70000, u'C'));
    b.met(champ_adherent::Licence, QStringLiteral("08400001"));
    lineAdherent c(1);
    c.met(0, QString(1100000, u'D')); // more than the writer's buffer
    banque_adherents banque{a, b, lineAdherent(0), lineAdherent(30), c};
    for (int i = 0; i < 12000; ++i) // the buffer filled many times
        banque.append(a);
    return banque;
}

QCborArray cbor(const lineAdherent &ligne)
{
    QCborArray valeurs;
    for (int i = 0; i < ligne.taille(); ++i)
        valeurs.append(ligne.estEntier(i) ? QCborValue(*ligne.entier(i)) : QCborValue(ligne.valeur(i)));
    return valeurs;
}

} // namespace

using CborLignesTest = RacineTemporaire;

// The bank files are CBOR exactly as the stream classes write it.
TEST_F(CborLignesTest, bytesAreThoseOfTheStandardEncoder)
{
    const banque_adherents banque = banque_variee();
    QCborArray liste;
    for (const lineAdherent &l : banque)
        liste.append(cbor(l));
    enregistre_bk_federale(banque);
    EXPECT_EQ(contenuFichier(chemin_bk_federale()), QCborValue(liste).toCbor());
    EXPECT_EQ(lecture_bk_federale(), banque);

    dico_adherents dico;
    dico.insert(QStringLiteral("08400001"), banque.at(1));
    dico.insert(QStringLiteral("É"), banque.at(0));
    QCborMap table;
    for (auto it = dico.cbegin(); it != dico.cend(); ++it)
        table.insert(it.key(), cbor(it.value()));
    enregistre_dicoLicence_lineGC(dico);
    EXPECT_EQ(contenuFichier(chemin_dicoLicence_lineGC()), QCborValue(table).toCbor());
    EXPECT_EQ(lecture_dicoLicence_lineGC(), dico);
    // The code reader finds the lines without reading the whole lookup.
    RechercheJoueur recherche;
    EXPECT_EQ(recherche.par_licence("08400001"), banque.at(1));
    EXPECT_EQ(recherche.par_licence("é"), banque.at(0));
    EXPECT_FALSE(recherche.par_licence("08400002").has_value());
}

// Files in other CBOR forms (open lengths, numbers of other kinds) are read
// as before; a damaged one is refused and kept.
TEST_F(CborLignesTest, otherFormsAreReadAsBeforeAndDamagedOnesRefused)
{
    QByteArray octets;
    {
        QCborStreamWriter w(&octets);
        w.startMap();
        w.append(QStringLiteral("K"));
        w.startArray();
        w.append(QStringLiteral("rang"));
        w.append(qint64(-3));
        w.append(2.5);
        w.append(true);
        w.endArray();
        w.endMap();
    }
    ecritFichier("Donnees_ruvorUZ/banquesCR/dicoLicence_lineGC.pickle", octets);
    const dico_adherents dico = lecture_dicoLicence_lineGC();
    ASSERT_TRUE(dico.contains("K"));
    EXPECT_EQ(dico.value("K").valeurs(), (QStringList{"rang", "-3", "2.5", "True"}));
    EXPECT_TRUE(dico.value("K").estEntier(1));
    EXPECT_EQ(RechercheJoueur().par_licence("k"), dico.value("K"));

    // A line cut short: refused by the code reader too, the file kept.
    enregistre_dicoLicence_lineGC(dico);
    const QByteArray abime = contenuFichier(chemin_dicoLicence_lineGC()).chopped(1);
    ecritFichier("Donnees_ruvorUZ/banquesCR/dicoLicence_lineGC.pickle", abime);
    EXPECT_THROW(RechercheJoueur().par_licence("K"), CarreauError);
    EXPECT_EQ(contenuFichier(chemin_dicoLicence_lineGC()), abime);
}

} // namespace fichier_CborLignesTest
