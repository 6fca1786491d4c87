#include "banks/reprise_federale.h"

#include "banks/banque_sous_la_regle.h"
#include "banks/cbor_lignes.h"
#include "banks/ecriture_atomique.h"
#include "banks/fichiers_banque.h"
#include "banks/forme_licence.h"
#include "banks/index_noms.h"
#include "banks/noms_des_clubs.h"
#include "banks/note_banques.h"
#include "banks/recupere_bk_federale_de_GC.h"
#include "banks/reprise_banques.h"
#include "banks/un_joueur_une_ligne.h"
#include "common/Erreur.h"
#include "common/ValueFile.h"

#include <QBuffer>
#include <QHash>

#include <algorithm>

namespace reprise_federale {

namespace {

// How many players a note names: what a message box shows; the rest are
// counted.
constexpr int NOMS_MONTRES = 10;

// The bank's lines, as its file's bytes: a file in another form (written by
// the generic stream classes) is read whole once and kept in this one.
LignesCbor lignes_de_la_banque(const Paths &paths)
{
    LignesCbor lignes;
    if (lignes.charge(ValueFile::readAll(chemin_bk_federale(paths))))
        return lignes;
    const banque_adherents banque = lecture_bk_federale(paths); // throws, for a damaged file
    QByteArray octets;
    {
        QBuffer tampon(&octets);
        tampon.open(QIODevice::WriteOnly);
        ecrit_cbor_banque(tampon, banque);
    }
    if (!lignes.charge(std::move(octets)))
        throw CarreauError(QStringLiteral("La banque fédérale ne peut pas être relue."));
    return lignes;
}

// The lines whose licence, in its one form (as un_joueur_une_ligne compares
// players), another line has too, in their order: the only ones that can
// repeat a player. A licence already in that form, as nearly all are, is
// compared as the file's bytes.
std::vector<int> lignes_des_licences_repetees(const LignesCbor &lignes)
{
    // A licence in its one form is eight digits: its number (the form of
    // another is kept as its text, rarely).
    std::vector<std::pair<quint32, int>> nombres;
    std::vector<std::pair<QString, int>> textes;
    nombres.reserve(size_t(lignes.size()));
    const auto nombre = [](QByteArrayView chiffres) {
        quint32 n = 0;
        for (const char c : chiffres)
            n = n * 10 + quint32(c - '0');
        return n;
    };
    for (int i = 0; i < lignes.size(); ++i) {
        const std::optional<QByteArrayView> texte = lignes.octets_texte(i, champ_adherent::Licence);
        if (texte && texte->isEmpty())
            continue;
        if (texte && licence_deja_en_forme(QLatin1StringView(*texte))) {
            nombres.push_back({nombre(*texte), i});
            continue;
        }
        const QString valeur = texte ? QString::fromUtf8(*texte) : lignes.valeur(i, champ_adherent::Licence);
        const QString forme = licence_deja_en_forme(valeur) ? valeur : licence_en_forme(valeur);
        if (forme.isEmpty())
            continue;
        if (licence_deja_en_forme(forme))
            nombres.push_back({nombre(forme.toLatin1()), i});
        else
            textes.push_back({forme, i});
    }
    std::vector<int> repetees;
    const auto retient = [&repetees](auto &licences) {
        std::sort(licences.begin(), licences.end());
        for (size_t k = 0; k < licences.size();) {
            size_t fin = k + 1;
            while (fin < licences.size() && licences[fin].first == licences[k].first)
                ++fin;
            if (fin - k > 1)
                for (size_t j = k; j < fin; ++j)
                    repetees.push_back(licences[j].second);
            k = fin;
        }
    };
    retient(nombres);
    retient(textes);
    std::sort(repetees.begin(), repetees.end());
    return repetees;
}

// The bank made one line per player: the places of `lignes` in the bank's
// order, a merged player's line added to `lignes` at the place of his last;
// `gardees` receives the lines of the licences that repeat as the bank now
// holds them, in its order.
struct Fusion
{
    std::vector<int> suite;
    banque_adherents gardees;
    QStringList fusionnes; // how each merged player is named, in the order of his first line
};

Fusion fusionne(LignesCbor &lignes, const std::vector<int> &repetees, const Paths &paths)
{
    banque_adherents avant;
    avant.reserve(qsizetype(repetees.size()));
    for (const int i : repetees)
        avant.append(lignes.ligne(i));
    Fusion f;
    const QList<int> remplacees = un_joueur_une_ligne::lignes_remplacees(avant);
    if (remplacees.isEmpty())
        return f;
    f.gardees = avant;
    f.fusionnes = un_joueur_une_ligne::fusionne_repetitions(f.gardees, 0, NomsDesClubs::du_dossier_federation(paths));
    std::vector<bool> retiree(size_t(lignes.size()), false);
    QHash<int, int> remplacee_par;
    for (qsizetype j = 0, r = 0, k = 0; j < avant.size(); ++j) {
        if (r < remplacees.size() && remplacees.at(r) == j) {
            retiree[size_t(repetees[size_t(j)])] = true;
            ++r;
            continue;
        }
        if (f.gardees.at(k) != avant.at(j))
            remplacee_par.insert(repetees[size_t(j)], int(lignes.ajoute(f.gardees.at(k))));
        ++k;
    }
    f.suite.reserve(retiree.size());
    for (int i = 0; i < int(retiree.size()); ++i)
        if (!retiree[size_t(i)])
            f.suite.push_back(remplacee_par.value(i, i));
    return f;
}

// The licence lookup's key of a line.
QString cle_licence(const lineAdherent &ligne) { return ligne.valeur(champ_adherent::Licence).toUpper(); }

// The lookup made from the bank, as dicoLicence_lineGC makes it: each
// licence in capitals to its later line in the bank's order.
void ecrit_table_de_la_banque(QIODevice &fichier, const LignesCbor &lignes, const std::vector<int> &suite)
{
    QHash<QString, int> derniere;
    QStringList cles;
    for (const int i : suite) {
        const QString cle = lignes.valeur(i, champ_adherent::Licence).toUpper();
        if (!derniere.contains(cle))
            cles.append(cle);
        derniere.insert(cle, i);
    }
    EcrivainCbor e(fichier);
    e.tete(EcrivainCbor::TABLE, quint64(cles.size()));
    for (const QString &cle : std::as_const(cles)) {
        e.texte(cle);
        e.octets(lignes.octets(derniere.value(cle)));
    }
}

// The lookup `octets` (a file's, found lisible) with the lines of `gardees`
// given where it gave one of their players' lines, and under their licences
// it lacked; the other entries copied as they are.
void ecrit_table_reprise(QIODevice &fichier, QByteArrayView octets, const banque_adherents &gardees)
{
    // Those licences' entries as the lookup gives them, then as the merge
    // leaves them; keys compared as their bytes.
    QHash<QByteArray, lineAdherent> touchees;
    for (const lineAdherent &ligne : gardees)
        if (!ligne.valeur(champ_adherent::Licence).isEmpty())
            touchees.insert(cle_licence(ligne).toUtf8(), lineAdherent());
    QHash<QByteArray, lineAdherent> donnees;
    qsizetype nb = 0;
    parcourt_cbor_dico(octets, [&](QByteArrayView cle_octets, QByteArrayView ligne) {
        ++nb;
        if (const QByteArray cle = QByteArray::fromRawData(cle_octets.data(), cle_octets.size()); touchees.contains(cle))
            donnees.insert(QByteArray(cle), lit_cbor_ligne(ligne));
    });
    QHash<QByteArray, lineAdherent> changees;
    QList<QByteArray> ajoutees;
    for (const lineAdherent &ligne : gardees) {
        if (ligne.valeur(champ_adherent::Licence).isEmpty())
            continue;
        const QByteArray cle = cle_licence(ligne).toUtf8();
        const auto donnee = donnees.find(cle);
        if (donnee == donnees.end()) {
            donnees.insert(cle, ligne);
            changees.insert(cle, ligne);
            ajoutees.append(cle);
        } else if (*donnee != ligne && un_joueur_une_ligne::meme_joueur(*donnee, ligne)) {
            *donnee = ligne;
            changees.insert(cle, ligne);
        }
    }
    EcrivainCbor e(fichier);
    e.tete(EcrivainCbor::TABLE, quint64(nb) + quint64(ajoutees.size()));
    parcourt_cbor_dico(octets, [&](QByteArrayView cle, QByteArrayView ligne) {
        e.tete(EcrivainCbor::TEXTE, quint64(cle.size()));
        e.octets(cle);
        const auto change = changees.constFind(QByteArray::fromRawData(cle.data(), cle.size()));
        if (change != changees.cend())
            e.ligne(*change);
        else
            e.octets(ligne);
    });
    for (const QByteArray &cle : std::as_const(ajoutees)) {
        e.texte(QString::fromUtf8(cle));
        e.ligne(changees.value(cle));
    }
}

// The licence lookup of the merged bank added to `ecriture`, `lignes` being
// the bank as its file holds it, which it empties: a lookup the disk did not
// give is not made again over it (the whole change waits for a start that
// reads it); a missing or damaged one is made from the bank. The bank's
// bytes and the lookup's are never held together.
void ajoute_table_licences(EcrituresAtomiques &ecriture, LignesCbor &lignes, const std::vector<int> &repetees,
                           const Fusion &fusion, const Paths &paths)
{
    const QString chemin = chemin_dicoLicence_lineGC(paths);
    if (!ValueFile::exists(chemin)) {
        ecriture.ajoute(chemin, [&](QIODevice &f) { ecrit_table_de_la_banque(f, lignes, fusion.suite); });
        return;
    }
    lignes.vide();
    QByteArray table = ValueFile::readAll(chemin);
    if (cbor_dico_lisible(table)) {
        ecriture.ajoute(chemin, [&](QIODevice &f) { ecrit_table_reprise(f, table, fusion.gardees); });
        return;
    }
    qWarning("Table des licences abîmée : refaite à partir de la banque fédérale");
    table.clear();
    lignes = lignes_de_la_banque(paths);
    const Fusion refaite = fusionne(lignes, repetees, paths);
    ecriture.ajoute(chemin, [&](QIODevice &f) { ecrit_table_de_la_banque(f, lignes, refaite.suite); });
}

} // namespace

bool a_regarder(const Paths &paths)
{
    try {
        return !banque_sous_la_regle::banque_federale_verifiee(paths) && ValueFile::exists(chemin_bk_federale(paths));
    } catch (const CarreauError &e) {
        // The searches say so when they read it.
        qWarning("%s", e.what());
        return false;
    }
}

QStringList reprend(const Paths &paths, const std::function<void(int)> &progression)
{
    const auto montre = [&progression](int nb_cases) {
        if (progression)
            progression(nb_cases);
    };
    if (!a_regarder(paths))
        return {};
    LignesCbor lignes;
    std::vector<int> repetees;
    try {
        lignes = lignes_de_la_banque(paths);
        montre(nb_lb_case_slider / 9);
        repetees = lignes_des_licences_repetees(lignes);
    } catch (const CarreauError &e) {
        // The searches say so when they read it; nothing is written here.
        qWarning("%s", e.what());
        return {};
    }
    montre(nb_lb_case_slider / 4);
    const Fusion fusion = fusionne(lignes, repetees, paths);
    if (fusion.fusionnes.isEmpty()) {
        banque_sous_la_regle::note_banque_federale_verifiee(paths);
        montre(nb_lb_case_slider);
        return {};
    }
    const QStringList dites{un_joueur_une_ligne::note_lignes(
        QStringLiteral("Banque fédérale : %1 joueur(s) figuraient sur plusieurs lignes (même licence, même nom) ; chacun "
                       "n'a plus qu'une ligne, qui garde tout ce que ses lignes portaient : %2."),
        fusion.fusionnes, NOMS_MONTRES)};
    try {
        EcrituresAtomiques ecriture(journal_banques(paths));
        {
            const std::vector<int> ordre = ordre_index(lignes, fusion.suite);
            montre(nb_lb_case_slider * 2 / 5);
            ecriture.ajoute(chemin_bk_federale(paths), [&](QIODevice &fichier) {
                EcrivainCbor e(fichier);
                e.tete(EcrivainCbor::LISTE, quint64(ordre.size()));
                for (const int i : ordre)
                    e.octets(lignes.octets(i));
            });
            montre(nb_lb_case_slider * 3 / 5);
            ajoute_bd_noms_alpha(ecriture, QStringLiteral("federale"), lignes, ordre, paths);
            montre(nb_lb_case_slider * 4 / 5);
        }
        ajoute_table_licences(ecriture, lignes, repetees, fusion, paths);
        note_banques::ajoute(ecriture, dites, paths);
        ecriture.valide();
        banque_sous_la_regle::note_banque_federale_verifiee(paths);
        reprise_banques::note_index_verifies({QStringLiteral("federale")}, paths);
        montre(nb_lb_case_slider);
        qWarning("Banque fédérale reprise au démarrage : %d joueurs fusionnés", int(fusion.fusionnes.size()));
        return dites;
    } catch (const CarreauError &e) {
        return {QStringLiteral("Banque fédérale : les lignes d'un même joueur écrites par une version antérieure n'ont pas "
                               "pu être réunies (%1) ; ce sera refait au prochain démarrage.")
                    .arg(e.message())};
    }
}

} // namespace reprise_federale
