#include "banks/ecriture_atomique.h"

#include "banks/en_parallele.h"
#include "common/Erreur.h"
#include "common/FichierAtomique.h"
#include "common/FichierEndommage.h"
#include "common/Paths.h"
#include "common/PointDArret.h"
#include "common/ValueFile.h"

#include <QCborArray>
#include <QCborMap>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <cstring>
#include <set>

namespace {

// The most syncs waited for at once.
constexpr std::size_t NB_SYNCHRONISATIONS = 16;

using Paires = std::vector<std::pair<QString, QString>>; // temporary, file

QString nom_natif(const QString &chemin) { return QDir::toNativeSeparators(chemin); }

// A journal that cannot be followed: unreadable, of the wrong shape, naming
// a path outside its folder or through a link, or a file that is not there.
// Its message completes "Le journal … ".
class JournalAbime : public CarreauError
{
public:
    using CarreauError::CarreauError;
};

void synchronise_dossiers(const Paires &paires)
{
    std::set<QString> dossiers;
    for (const auto &[temporaire, fichier] : paires)
        dossiers.insert(QFileInfo(fichier).absolutePath());
    for (const QString &dossier : dossiers)
        FichierAtomique::synchronise_dossier(dossier);
}

// Renames the temporaries still there into place, syncs their folders and
// removes the journal. Returns the errno of the first rename that failed,
// with its file, leaving the journal.
std::pair<int, QString> acheve(const JournalEcritures &journal, const Paires &paires)
{
    for (const auto &[temporaire, fichier] : paires) {
        // A temporary that is gone was renamed before a crash.
        if (!QFileInfo::exists(temporaire))
            continue;
        PointDArret::etape();
        if (FichierAtomique::renomme_systeme(temporaire, fichier) != 0) {
            const int erreur = errno;
            qWarning("Mise en place impossible de %s : %s", qPrintable(fichier), std::strerror(erreur));
            synchronise_dossiers(paires);
            return {erreur, fichier};
        }
    }
    synchronise_dossiers(paires);
    PointDArret::etape();
    if (!QFile::remove(journal.chemin) && QFileInfo::exists(journal.chemin))
        qWarning("Le journal %s ne peut pas être effacé", qPrintable(journal.chemin));
    return {0, QString()};
}

// The entries of a journal: relative paths of temporaries under its folder.
QString relatif_a(const JournalEcritures &journal, const QString &chemin)
{
    const QString r = QDir(journal.racine).relativeFilePath(QFileInfo(chemin).absoluteFilePath());
    if (r.startsWith(QStringLiteral("..")) || QDir::isAbsolutePath(r))
        throw CarreauError(QStringLiteral("Le fichier %1 n'est pas sous le dossier %2.")
                               .arg(nom_natif(chemin), nom_natif(journal.racine)));
    return r;
}

// The keys of a journal that names its change: the list of temporaries, and
// the change. A journal of any other change is that list alone.
const QString CLE_FICHIERS = QStringLiteral("fichiers");
const QString CLE_CHANGEMENT = QStringLiteral("changement");

// Every entry resolved under the journal's folder and checked before
// anything is renamed; `changement` receives what the journal says the
// change was.
Paires lecture_journal(const JournalEcritures &journal, QString &changement)
{
    if (QFileInfo(journal.chemin).isSymLink())
        throw JournalAbime(QStringLiteral("est un lien vers un autre fichier"));
    QCborValue lu;
    try {
        lu = ValueFile::read(journal.chemin);
    } catch (const ValueFile::LectureImpossible &) {
        throw; // the disk did not give it: it says nothing of its bytes
    } catch (const CarreauError &) {
        throw JournalAbime(QStringLiteral("est abîmé (son contenu n'est pas un journal)"));
    }
    if (lu.isMap()) {
        changement = lu.toMap().value(CLE_CHANGEMENT).toString();
        lu = lu.toMap().value(CLE_FICHIERS);
    }
    if (!lu.isArray())
        throw JournalAbime(QStringLiteral("n'a pas la forme d'un journal d'enregistrement"));
    Paires paires;
    for (const QCborValue &v : lu.toArray()) {
        const QString relatif = v.toString();
        // The temporaries of either form: the journal was written by this
        // program, perhaps by an earlier version.
        const QString fichier_relatif = FichierAtomique::fichier_du_temporaire(relatif);
        const QString temporaire = cheminSousRacine(journal.racine, relatif);
        if (!v.isString() || fichier_relatif.isEmpty() || temporaire.isEmpty()
            || cheminSousRacine(journal.racine, fichier_relatif).isEmpty())
            throw JournalAbime(QStringLiteral("nomme un chemin qui sort du dossier des données ou passe par un lien"));
        const QString fichier = FichierAtomique::fichier_du_temporaire(temporaire);
        // A temporary that is gone was renamed: its file is there.
        if (!QFileInfo::exists(temporaire) && !QFileInfo::exists(fichier))
            throw JournalAbime(QStringLiteral("nomme un fichier absent (%1)").arg(fichier_relatif));
        paires.emplace_back(temporaire, fichier);
    }
    return paires;
}

// What lets a change that could not be finished be finished at a next
// start: room on a full disk, the right to write in a folder that refuses it.
QString que_faire(int erreur, const QString &fichier)
{
    const QString dossier = nom_natif(QFileInfo(fichier).absolutePath());
    switch (erreur) {
    case ENOSPC:
    case EDQUOT:
        return QStringLiteral("Il le sera au prochain démarrage ; libérez de la place sur le disque.");
    case EROFS:
        return QStringLiteral("Le dossier %1 ne peut pas être écrit : son disque n'accepte que la lecture. Les nouveaux "
                              "fichiers sont gardés ; l'enregistrement sera achevé au premier démarrage où ce dossier "
                              "pourra être écrit (ôtez la protection du disque, puis relancez Carreau).")
            .arg(dossier);
    case EACCES:
    case EPERM:
        return QStringLiteral("Le dossier %1 ne peut pas être écrit : ses droits ne le permettent pas. Les nouveaux "
                              "fichiers sont gardés ; l'enregistrement sera achevé au premier démarrage où ce dossier "
                              "pourra être écrit (faites changer ses droits, puis relancez Carreau).")
            .arg(dossier);
    default:
        return QStringLiteral("Il le sera au prochain démarrage.");
    }
}

} // namespace

void ecriture_atomique(const QString &chemin, const QByteArray &contenu) { ecritures_atomiques({{chemin, contenu}}); }

void ecritures_atomiques(const QList<QPair<QString, QByteArray>> &fichiers, const JournalEcritures &journal)
{
    EcrituresAtomiques groupe(journal);
    groupe.ajoute(fichiers);
    groupe.valide();
}

bool regle_journal_ecritures(const JournalEcritures &journal, QStringList *notes, QStringList *acheves,
                             QString *changement)
{
    if (journal.vide() || (!QFileInfo::exists(journal.chemin) && !QFileInfo(journal.chemin).isSymLink()))
        return false;
    Paires paires;
    QString change;
    try {
        paires = lecture_journal(journal, change);
    } catch (const ValueFile::LectureImpossible &e) {
        // Kept as it is with the files it lists, for a read that goes through.
        throw CarreauError(QStringLiteral("Le dernier enregistrement des banques de joueurs n'est pas achevé : %1 Son "
                                          "journal est gardé tel quel avec les nouveaux fichiers ; il sera repris au "
                                          "prochain démarrage ou au prochain enregistrement des banques.")
                               .arg(e.message()));
    } catch (const JournalAbime &e) {
        // Set aside: the files stay as they are on the disk, and the
        // temporaries of that save are removed with the others at the start.
        QString ecarte;
        try {
            ecarte = ecarte_fichier(journal.chemin);
        } catch (const CarreauError &) {
            throw CarreauError(QStringLiteral("Le journal du dernier enregistrement des banques de joueurs (%1) %2 et "
                                              "ne peut pas être mis de côté : retirez-le du dossier, puis recommencez.")
                                   .arg(nom_natif(journal.chemin), e.message()));
        }
        qWarning("Journal %s mis de côté (%s)", qPrintable(journal.chemin), qPrintable(e.message()));
        const QString note =
            QStringLiteral("Le journal du dernier enregistrement des banques de joueurs (%1) %2 : il n'est pas suivi et il "
                           "est mis de côté sous le nom « %3 ». Les banques restent telles qu'elles sont sur le disque. "
                           "Vérifiez la dernière récupération des licenciés, la dernière reprise du classeur ou le "
                           "dernier enregistrement de la banque locale, et refaites-le s'il manque des joueurs.")
                .arg(nom_natif(journal.chemin), e.message(), QFileInfo(ecarte).fileName());
        if (notes)
            notes->append(note);
        return false;
    }
    qWarning("Le changement interrompu que liste %s est achevé", qPrintable(journal.chemin));
    if (const auto [erreur, fichier] = acheve(journal, paires); erreur != 0)
        throw CarreauError(QStringLiteral("Le dernier enregistrement des banques de joueurs ne peut pas être achevé : "
                                          "le fichier %1 ne peut pas être mis en place (%2). %3")
                               .arg(nom_natif(fichier), cause_erreur_disque(erreur), que_faire(erreur, fichier)));
    if (acheves)
        for (const auto &paire : paires)
            acheves->append(paire.second);
    if (changement)
        *changement = change;
    return true;
}

EcrituresAtomiques::EcrituresAtomiques() = default;

EcrituresAtomiques::EcrituresAtomiques(const JournalEcritures &journal) : m_journal(journal)
{
    regle_journal_ecritures(m_journal);
}

// The temporaries not renamed are discarded by their writers.
EcrituresAtomiques::~EcrituresAtomiques() = default;

void EcrituresAtomiques::ajoute(const QString &chemin, const QByteArray &contenu)
{
    ajoute(chemin, [&contenu](QIODevice &fichier) { fichier.write(contenu); });
}

void EcrituresAtomiques::ajoute(const QString &chemin, const std::function<void(QIODevice &)> &ecrivain)
{
    auto fichier = std::make_unique<FichierAtomique>(chemin);
    fichier->ouvre();
    ecrivain(*fichier);
    // A failed write is remembered by the file: found here, before any
    // file of the group is renamed. Its sync waits for valide().
    fichier->acheve_ecriture();
    const std::lock_guard verrou(m_garde);
    m_fichiers.push_back(std::move(fichier));
}

void EcrituresAtomiques::ajoute(const QList<QPair<QString, QByteArray>> &fichiers)
{
    for (const auto &[chemin, contenu] : fichiers)
        ajoute(chemin, contenu);
}

void EcrituresAtomiques::valide()
{
    // Every temporary reaches the disk before any is renamed. The syncs run
    // side by side: the file system then commits many of them at once,
    // where one after the other each would wait for its own commit.
    for (std::size_t k = 0; k < m_fichiers.size(); ++k)
        PointDArret::etape();
    en_parallele(m_fichiers.size(), NB_SYNCHRONISATIONS, [this](std::size_t k) { m_fichiers[k]->synchronise(); });
    // A failed sync is thrown here, before any rename.
    const std::size_t nb_fichiers = m_fichiers.size();
    try {
        for (auto &fichier : m_fichiers)
            fichier->termine();
    } catch (const CarreauError &e) {
        m_fichiers.clear();
        if (m_journal.vide() || nb_fichiers == 1)
            throw;
        throw CarreauError(e.message() + QStringLiteral(" Aucun autre fichier n'est changé."));
    }
    if (!m_journal.vide() && m_fichiers.size() > 1) {
        valide_avec_journal();
        return;
    }
    std::set<QString> dossiers;
    for (auto &fichier : m_fichiers) {
        fichier->renomme();
        dossiers.insert(QFileInfo(fichier->chemin()).absolutePath());
    }
    for (const QString &dossier : dossiers)
        FichierAtomique::synchronise_dossier(dossier);
    m_fichiers.clear();
}

void EcrituresAtomiques::valide_avec_journal()
{
    Paires paires;
    for (auto &fichier : m_fichiers)
        paires.emplace_back(fichier->cede_temporaire(), fichier->chemin());
    m_fichiers.clear();
    // The temporaries' own entries reach the disk before the journal names them.
    synchronise_dossiers(paires);
    try {
        QCborArray liste;
        for (const auto &[temporaire, fichier] : paires)
            liste.append(relatif_a(m_journal, temporaire));
        if (m_journal.changement.isEmpty())
            ValueFile::write(m_journal.chemin, liste);
        else
            ValueFile::write(m_journal.chemin, QCborMap{{CLE_FICHIERS, liste}, {CLE_CHANGEMENT, m_journal.changement}});
    } catch (const CarreauError &e) {
        for (const auto &[temporaire, fichier] : paires)
            QFile::remove(temporaire);
        throw CarreauError(e.message() + QStringLiteral(" Aucun autre fichier n'est changé."));
    }
    if (const auto [erreur, fichier] = acheve(m_journal, paires); erreur != 0)
        throw EcrituresInachevees(
            QStringLiteral("Le fichier %1 n'a pas pu être mis en place (%2). Les nouveaux fichiers sont tous écrits : "
                           "l'enregistrement sera achevé au prochain démarrage du programme, ou au prochain "
                           "enregistrement des banques.")
                .arg(nom_natif(fichier), cause_erreur_disque(erreur)));
}
