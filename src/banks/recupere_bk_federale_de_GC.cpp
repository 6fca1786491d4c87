#include "banks/recupere_bk_federale_de_GC.h"

#include "banks/cbor_lignes.h"
#include "banks/ecriture_atomique.h"
#include "banks/fichiers_banque.h"
#include "banks/index_noms.h"
#include "banks/lecture_csv.h"
#include "banks/texte_windows1252.h"

#include <QSet>
#include <algorithm>

namespace {

// The columns of the export that the import reads.
namespace colonne {
constexpr int Licence = 0;
constexpr int nom = 1;
constexpr int prenom = 2;
constexpr int Naissance = 3;
constexpr int Sexe = 4;
constexpr int Num_comite = 6;
constexpr int Num_club = 7;
constexpr int Nom_Club = 8;
constexpr int Reprise = 10; // ANNEEREPRISE, the licence year
constexpr int NB_MIN = 11;
} // namespace colonne

constexpr int TAILLE_LIGNE_IMPORTEE = 25;

enum class SorteRangee { Retenue, Vide, EnTete, Incomplete, AnneePassee };

// A row is kept when it is not the header, has its 11 fields and a licence
// year (blanks around it allowed) that is not below the current year.
SorteRangee sorte_rangee(const QList<QStringView> &champs, int annee_courante)
{
    if (champs.size() == 1 && champs.at(0).isEmpty())
        return SorteRangee::Vide;
    if (champs.at(colonne::Licence) == QStringView(u"LICENCE"))
        return SorteRangee::EnTete;
    if (champs.size() < colonne::NB_MIN)
        return SorteRangee::Incomplete;
    bool ok = false;
    const qlonglong annee = champs.at(colonne::Reprise).trimmed().toLongLong(&ok);
    return ok && annee >= annee_courante ? SorteRangee::Retenue : SorteRangee::AnneePassee;
}

// Makes the imported lines. Equal values (club names, committees, dates,
// common names) share one text: a whole federation's lines then take a
// fraction of the memory, and fewer allocations.
class FabriqueLignes
{
public:
    lineAdherent ligne(const QList<QStringView> &c)
    {
        static const QString ivory = QStringLiteral("ivory");
        static const QString grey20 = QStringLiteral("grey20");
        QStringList v(TAILLE_LIGNE_IMPORTEE);
        v[champ_adherent::nom] = majuscules(c.at(colonne::nom), true);
        v[champ_adherent::prenom] = majuscules(c.at(colonne::prenom), true);
        v[champ_adherent::Naissance] = partage(c.at(colonne::Naissance));
        v[champ_adherent::Sexe] = majuscules(c.at(colonne::Sexe), false);
        v[champ_adherent::Nom_Club] = majuscules(c.at(colonne::Nom_Club), true);
        v[champ_adherent::Licence] = c.at(colonne::Licence).toString();
        v[champ_adherent::Num_comite] = partage(c.at(colonne::Num_comite));
        v[champ_adherent::Num_club] = partage(c.at(colonne::Num_club));
        v[champ_adherent::Reprise] = partage(c.at(colonne::Reprise));
        v[champ_adherent::coul_case] = ivory;
        v[champ_adherent::fg_case_reprise] = grey20;
        return lineAdherent(std::move(v));
    }

private:
    QString partage(QStringView t)
    {
        if (t.isEmpty())
            return QString();
        const auto trouve = m_textes.constFind(QString::fromRawData(t.data(), t.size())); // no copy
        return trouve != m_textes.cend() ? *trouve : *m_textes.insert(t.toString());
    }

    // In capitals, and without double quotes when asked.
    QString majuscules(QStringView t, bool sans_guillemets)
    {
        const bool tel_quel = std::all_of(t.begin(), t.end(), [sans_guillemets](QChar c) {
            return c.unicode() < 0x80 && !(c >= u'a' && c <= u'z') && !(sans_guillemets && c == u'"');
        });
        if (tel_quel)
            return partage(t);
        QString texte = t.toString().toUpper();
        if (sans_guillemets)
            texte.remove(u'"');
        return partage(texte);
    }

    QSet<QString> m_textes;
};

} // namespace

QString RapportImport::message() const
{
    if (nb_lignes_incompletes == 0)
        return QString();
    if (nb_lignes_incompletes == 1)
        return QStringLiteral("1 ligne incomplète du fichier des licenciés a été ignorée.");
    return QStringLiteral("%1 lignes incomplètes du fichier des licenciés ont été ignorées.").arg(nb_lignes_incompletes);
}

ResultatImport recupere_bk_federale_de_GC(const QByteArray &export_csv, const SaisieImport &saisie,
                                          const ProgressionImport &progression, const Paths &paths)
{
    const auto montre = [&progression](int nb_cases) {
        if (progression)
            progression(nb_cases);
    };

    // The clubs of the local bank: the one typed and those of its lines,
    // each as its (committee, club) pair, club numbers repeating across
    // committees. Lines without committee name no club: they are kept aside.
    QSet<QPair<QString, QString>> clubs_connus{{saisie.num_comite, saisie.num_club}};
    banque_adherents mis_de_cote;
    for (lineAdherent ligne : lecture_bk_locale(paths)) {
        if (!ligne.valeur(champ_adherent::Num_comite).trimmed().isEmpty()) {
            clubs_connus.insert({ligne.valeur(champ_adherent::Num_comite), ligne.valeur(champ_adherent::Num_club)});
        } else {
            ligne.met(champ_adherent::rang, QString());
            mis_de_cote.append(std::move(ligne));
        }
    }

    ResultatImport resultat;
    RapportImport &rapport = resultat.rapport;
    banque_adherents federale;
    banque_adherents &locale = resultat.bk_locale;
    {
        const QString texte = decode_utf8_ou_windows1252(export_csv);
        LecteurCsv lecteur(texte);
        QList<QStringView> champs;

        // Counting pass: the number of kept rows sets the progress step.
        int nb_retenues = 0;
        while (lecteur.suivant(champs)) {
            const SorteRangee sorte = sorte_rangee(champs, saisie.annee_courante);
            nb_retenues += sorte == SorteRangee::Retenue;
            rapport.nb_lignes_incompletes += sorte == SorteRangee::Incomplete;
        }
        const int pas = std::max(1, nb_retenues / nb_lb_case_slider);

        lecteur.rembobine();
        federale.reserve(nb_retenues);
        FabriqueLignes fabrique;
        int k = 0;
        while (lecteur.suivant(champs)) {
            if (sorte_rangee(champs, saisie.annee_courante) != SorteRangee::Retenue)
                continue;
            lineAdherent ligne = fabrique.ligne(champs);
            if (clubs_connus.contains({ligne.valeur(champ_adherent::Num_comite), ligne.valeur(champ_adherent::Num_club)}))
                locale.append(ligne);
            federale.append(std::move(ligne));
            ++k;
            if (k % pas == 0 && k / pas <= nb_lb_case_slider)
                montre(k / pas);
        }
    }
    rapport.nb_licencies = int(federale.size());
    montre(0);

    EcrituresAtomiques ecritures;
    {
        // The licence lookup (licence in capitals to line): of two rows with
        // one licence, the later wins. Written in file order, which reads
        // the lines in the order they were made.
        QHash<QString, int> derniere;
        derniere.reserve(federale.size());
        for (int i = 0; i < federale.size(); ++i)
            derniere.insert(federale.at(i).valeur(champ_adherent::Licence).toUpper(), i);
        QList<QPair<QString, lineAdherent>> licences;
        licences.reserve(derniere.size());
        for (int i = 0; i < federale.size(); ++i) {
            const QString cle = federale.at(i).valeur(champ_adherent::Licence).toUpper();
            if (derniere.value(cle) == i)
                licences.append({cle, federale.at(i)});
        }
        rapport.nb_licences_en_double = int(federale.size() - licences.size());
        ecritures.ajoute(chemin_dicoLicence_lineGC(paths),
                         [&licences](QIODevice &fichier) { ecrit_cbor_dico(fichier, licences); });
    }

    // Both banks in ascending order of their values taken in order, compared
    // as texts: every rank is empty here, so this is the index files' order.
    montre(11);
    ecritures.ajoute(trie_et_fichiers_bd_noms_alpha(QStringLiteral("federale"), federale, paths));
    montre(22);
    locale.append(mis_de_cote);
    trie_ordre_index(locale);
    if (!locale.isEmpty()) {
        const dico_adherents coches = lecture_dico_nomprenom_coche(paths);
        for (lineAdherent &ligne : locale) {
            const auto coche = coches.constFind(cle_nom_prenom_nette(ligne));
            if (coche == coches.cend())
                continue;
            ligne.met(champ_adherent::TouP, coche->valeur(champ_adherent::TouP));
            ligne.met(champ_adherent::Imprim_licence, coche->valeur(champ_adherent::Imprim_licence));
            ligne.met(champ_adherent::rang, QString());
        }
    }
    rapport.nb_locaux = int(locale.size());

    ecritures.ajoute(fichiers_bd_noms_alpha(QStringLiteral("generale"), {}, paths));
    montre(33);
    montre(44);
    ecritures.ajoute(fichiers_bd_noms_alpha(QStringLiteral("locale"), locale, paths));
    ecritures.ajoute(chemin_bk_federale(paths), [&federale](QIODevice &fichier) { ecrit_cbor_banque(fichier, federale); });
    montre(55);
    ecritures.ajoute(chemin_bk_locale(paths), [&locale](QIODevice &fichier) { ecrit_cbor_banque(fichier, locale); });
    ecritures.valide();
    montre(66);

    qInfo("Import des licenciés : %d retenus, %d dans la banque locale, %d lignes incomplètes, %d licences en double",
          rapport.nb_licencies, rapport.nb_locaux, rapport.nb_lignes_incompletes, rapport.nb_licences_en_double);
    return resultat;
}
