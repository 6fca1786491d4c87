#pragma once

#include "common/Erreur.h"

#include <QByteArray>
#include <QIODevice>
#include <QString>
#include <functional>
#include <sys/types.h>

// A write of FichierAtomique that failed: the message names the file (see
// message_ecriture_impossible()); the system's error number lets a caller
// that wrote the file for another one (a journal) name that one instead.
class EcritureImpossible : public CarreauError
{
public:
    EcritureImpossible(QString message, QString chemin, int erreur)
        : CarreauError(std::move(message)), m_chemin(std::move(chemin)), m_erreur(erreur)
    {
    }
    const QString &chemin() const { return m_chemin; }
    int erreur() const { return m_erreur; }

private:
    QString m_chemin;
    int m_erreur;
};

// A whole file written beside its old version and renamed into place once
// every byte is on the disk. Each write, the flush to the disk (fsync) and the
// close are checked: a failure (a full disk, an I/O error) throws CarreauError
// naming the file, the temporary is removed and the old file stays whole.
// Every writer of the program's files goes through it (value files, PDFs,
// bank files), so that none reports a file as saved that is not.
class FichierAtomique : public QIODevice
{
public:
    explicit FichierAtomique(const QString &chemin);
    // Without commit(), the temporary is removed and the old file is untouched.
    ~FichierAtomique() override;

    // Creates the parent folder and the temporary; throws CarreauError.
    void ouvre();
    // Checks every write and syncs the temporary to the disk, without putting
    // it in place yet (a group of files is synced whole before any rename).
    // Throws CarreauError (the old file intact) when any write failed.
    void termine();
    // termine(), then renames the temporary over the file and syncs the folder.
    void commit();
    void abandonne();

    // The steps of termine() and commit() apart, for a group of files:
    // hands the buffered bytes to the system and checks every write so far
    // (throws as termine() does), the disk starting to take them at once;
    void acheve_ecriture();
    // syncs the temporary to the disk, from any thread, throwing nothing:
    // termine() then reports a failure;
    void synchronise();
    // termine(), then renames the temporary over the file without syncing
    // its folder (synchronise_dossier() once for the group).
    void renomme();
    // Syncs a folder, so that the files renamed in it stay renamed.
    static void synchronise_dossier(const QString &dossier);
    // termine(), then hands the temporary (whole on the disk, closed) over to
    // the caller, who renames it itself (a group recorded in a journal): this
    // writer no longer removes it.
    QString cede_temporaire();
    // Makes a folder and those missing above it through the replaceable
    // system calls: 0, or the errno of the first that could not be made.
    static int cree_dossiers(const QString &dossier);
    // rename(2) through the replaceable system calls; errno on failure.
    static int renomme_systeme(const QString &de, const QString &vers);

    const QString &chemin() const { return m_chemin; }

    // Writes `contenu` as the whole file.
    static void ecrit(const QString &chemin, const QByteArray &contenu);

    // The temporaries this writer leaves behind when the process dies before
    // commit(): "<name>.tmp-carreau-XXXXXX" beside the file. Earlier versions
    // left "<name>.tmp-XXXXXX", a form a user's own file may have as well
    // ("sauvegarde.tmp-backup"): it is taken for a temporary only where the
    // program alone writes (Formes::AvecAnciennes).
    enum class Formes { Actuelle, AvecAnciennes };
    static bool est_temporaire(const QString &nom_fichier, Formes formes = Formes::AvecAnciennes);
    // The path of the file a temporary of either form replaces (the
    // temporary's path without its suffix); "" for any other name.
    static QString fichier_du_temporaire(const QString &temporaire);
    // The temporaries of `formes` under `dossier` (its sub-folders too when
    // `sous_dossiers`, links to folders not followed), removed. Only regular
    // files go: a link, a folder or a pipe of that name stays, and so does
    // every other file.
    static void retire_temporaires(const QString &dossier, bool sous_dossiers, Formes formes);

    // The system calls the writer makes, replaced in tests to play a full
    // disk or a failing device. An empty function restores the real one.
    struct Systeme
    {
        std::function<ssize_t(int, const void *, size_t)> write{};
        std::function<int(int)> fsync{};
        std::function<int(const char *, mode_t)> mkdir{};
    };
    static void remplace_systeme(const Systeme &s);
    // rename(2) alike, for a full disk at a rename.
    static void remplace_renommage(const std::function<int(const char *, const char *)> &rename);
    // Tests: a data root that refuses writes, whatever the machine allows
    // (tests run as root, where permissions refuse nothing, and may not
    // mount). With EROFS (a read-only disk) or EACCES (a folder read-only by
    // its permissions), every file, folder and rename this writer makes, the
    // instance lock and the databases' writes answer that error; 0 restores.
    static void refuse_ecritures(int erreur);
    static int ecritures_refusees();

    bool isSequential() const override { return true; }

protected:
    qint64 readData(char *, qint64) override { return -1; }
    qint64 writeData(const char *data, qint64 len) override;

private:
    [[noreturn]] void echoue(int erreur, const char *etape);
    bool vide_tampon();
    bool ecrit_tout(const char *data, qint64 len);

    static constexpr qsizetype TAILLE_TAMPON = 1 << 18;

    QString m_chemin;
    QString m_temporaire;
    int m_fd = -1;
    int m_erreur = 0; // errno of the first failed write
    bool m_synchronise = false; // synchronise() done, its errno in m_erreur_sync
    int m_erreur_sync = 0;
    QByteArray m_tampon;
    bool m_existait = false; // the file was there at ouvre()
};
