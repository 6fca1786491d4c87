#include "banks/caracteres_banque.h"
#include "banks/cbor_lignes.h"
#include "banks/ecriture_atomique.h"
#include "banks/index_noms.h"
#include "banks/lignes_importees.h"
#include "support/RacineTemporaire.h"

#include <QBuffer>
#include <random>

namespace fichier_LignesImporteesTest {

namespace {

using V = LignesImportees;

// The player line the import makes of a row, by the general rules: name,
// first name and club in the rule's capitals (one character for one)
// without double quotes, sex in capitals, the colours of a fresh line.
lineAdherent ligne_attendue(const std::array<QString, V::NB_VALEURS> &c)
{
    const auto en_capitales = [](const QString &t, bool sans_guillemets) {
        QString u = capitales(t);
        if (sans_guillemets)
            u.remove(u'"');
        return u;
    };
    QStringList v(V::TAILLE_LIGNE);
    v[champ_adherent::nom] = en_capitales(c[V::Nom], true);
    v[champ_adherent::prenom] = en_capitales(c[V::Prenom], true);
    v[champ_adherent::Naissance] = c[V::Naissance];
    v[champ_adherent::Sexe] = en_capitales(c[V::Sexe], false);
    v[champ_adherent::Nom_Club] = en_capitales(c[V::Nom_Club], true);
    v[champ_adherent::Licence] = c[V::Licence];
    v[champ_adherent::Num_comite] = c[V::Num_comite];
    v[champ_adherent::Num_club] = c[V::Num_club];
    v[champ_adherent::Reprise] = c[V::Reprise];
    v[champ_adherent::coul_case] = QStringLiteral("ivory");
    v[champ_adherent::fg_case_reprise] = QStringLiteral("grey20");
    return lineAdherent(v);
}

template <typename Ecrivain> QByteArray octets(Ecrivain ecrit)
{
    QByteArray o;
    QBuffer tampon(&o);
    tampon.open(QIODevice::WriteOnly);
    ecrit(tampon);
    return o;
}

// Rows that try every rule: letters whose full capital is longer (ß, ŉ) or
// outside Latin-1 (ÿ, µ), letters beyond it, surrogate pairs, quotes and stars,
// a small licence, one licence three times, names alike up to their last
// values, empty values; then many rows drawn from few names.
QList<std::array<QString, V::NB_VALEURS>> rangees()
{
    QList<std::array<QString, V::NB_VALEURS>> r{
        {"Straße", "Jean", "01/02/1980", "m", "\"La Boule\", ÿ", "ab123", "084", "0042", "2025"},
        {"ÉMERY", "zoé", "01/02/1980", "F", "µ club", "08400002", "084", "0042", " 2025 "},
        {"Łódź", "Œdipe", "", "F", "C*1", "08400003", "013", "0007", "2026"},
        {"DUPONT", "𝔄lain", "02/02/1990", "M", "Ĳssel", "AB123", "084", "0042", "2025"},
        {"DUPONT", "ALAIN", "02/02/1990", "M", "CLUB", "08400005", "084", "0042", "2025"},
        {"DUPONT", "ALAIN", "02/02/1990", "M", "CLUB", "08400005", "084", "0042", "2025"},
        {"", "", "", "", "", "", "", "", ""},
        {"dupont", "alain", "02/02/1990", "M", "CLUB", "ab123", "084", "0043", "2025"},
        {"A\"*B", "ŉ", "x\u00a0y", "é", "\u0152", "08400009", "084", "0042", "2025"},
    };
    std::mt19937 gen(3);
    const QStringList noms{"LE", "LÉA", "LEA", "MARTIN", "MARTÍN", "É", "ÉA"};
    const QStringList prenoms{"Jean", "JEAN", "Léa", "Hélène", "Zoé"};
    for (int i = 0; i < 3000; ++i)
        r.append({noms.at(int(gen() % 7)), prenoms.at(int(gen() % 5)), QStringLiteral("0%1/01/1990").arg(gen() % 3),
                  gen() % 2 ? "M" : "F", QStringLiteral("CLUB %1").arg(gen() % 4),
                  QStringLiteral("%1").arg(10000000 + gen() % 2500), "084", "0042", "2025"});
    return r;
}

} // namespace

using LignesImporteesTest = RacineTemporaire;

// The compact rows give the very lines, order, bank file, licence lookup and
// name index files that the player lines of the same rows give.
TEST_F(LignesImporteesTest, givesTheBytesOfThePlayerLinesOfTheSameRows)
{
    LignesImportees lignes;
    lignes.reserve(16);
    banque_adherents attendues;
    for (const auto &r : rangees()) {
        lignes.ajoute({r[0], r[1], r[2], r[3], r[4], r[5], r[6], r[7], r[8]});
        attendues.append(ligne_attendue(r));
    }
    ASSERT_EQ(lignes.size(), attendues.size());
    for (qsizetype i = 0; i < lignes.size(); ++i) {
        ASSERT_EQ(lignes.ligne(i), attendues.at(i)) << i;
        EXPECT_EQ(lignes.cle_licence(i), attendues.at(i).valeur(champ_adherent::Licence).toUpper()) << i;
    }

    const std::vector<int> ordre = lignes.ordre_index();
    banque_adherents triees = attendues;
    trie_ordre_index(triees);
    banque_adherents dans_l_ordre;
    for (const int i : ordre)
        dans_l_ordre.append(attendues.at(i));
    EXPECT_EQ(dans_l_ordre, triees);
    EXPECT_EQ(octets([&](QIODevice &d) { ecrit_cbor_lignes_importees(d, lignes, ordre); }),
              octets([&](QIODevice &d) { ecrit_cbor_banque(d, triees); }));

    // The lookup: the last row of each licence in capitals, in file order.
    QHash<QString, int> derniere;
    for (int i = 0; i < attendues.size(); ++i)
        derniere.insert(attendues.at(i).valeur(champ_adherent::Licence).toUpper(), i);
    QList<QPair<QString, lineAdherent>> entrees;
    std::vector<int> retenues;
    for (int i = 0; i < attendues.size(); ++i) {
        const QString cle = attendues.at(i).valeur(champ_adherent::Licence).toUpper();
        if (derniere.value(cle) == i) {
            entrees.append({cle, attendues.at(i)});
            retenues.push_back(i);
        }
    }
    EXPECT_EQ(lignes.licences().dernieres, retenues);
    EXPECT_EQ(octets([&](QIODevice &d) { ecrit_cbor_dico_licences(d, lignes, retenues); }),
              octets([&](QIODevice &d) { ecrit_cbor_dico(d, entrees); }));

    EcrituresAtomiques ecritures;
    ajoute_bd_noms_alpha(ecritures, "federale", lignes, ordre);
    ecritures.valide();
    const auto fichiers = fichiers_bd_noms_alpha("federale", attendues);
    ASSERT_EQ(fichiers.size(), 54);
    for (const auto &[chemin, contenu] : fichiers)
        EXPECT_EQ(contenuFichier(chemin), contenu) << qPrintable(chemin);
}

} // namespace fichier_LignesImporteesTest
