#pragma once

#include <QString>

// The fixed folders of the program. On Windows they sit under C:\, elsewhere
// under ~/Carreau/; --racine DIR puts them all under DIR (tests use a temporary
// folder). Code asks this object for a folder, never writes a root path itself.
class Paths
{
public:
    explicit Paths(const QString &racine = QString());

    // The process-wide paths: main() sets them from the command line, tests
    // from their temporary root.
    static const Paths &current();
    static void setCurrent(const Paths &paths);

    QString racine() const { return m_racine; }

    QString donnees() const;          // Donnees_ruvorUZ: slots, competitions, banks
    QString banquesCR() const;        // BANQUES CR
    QString bristol() const;          // BANQUES CR/bristol_licence: cards and photos
    QString photosIdentite() const;   // BANQUES CR/bristol_licence/identite_recto
    QString pdf() const;              // BANQUE_PDF
    QString excel() const;            // BANQUES EXCEL ruvorUZ
    QString gestionConcours() const;  // Gestion_Concours: the federation program
    QString programme() const;        // the writable working folder (PHOTOS_CR, lists, Base_club.txt)

    // Competition folder <donnees>/<dossier>/concours<numero>.
    QString concours(const QString &dossier, int numero) const;

    // Fills the working folder with the shipped assets that are missing there.
    // Existing files are kept (the organizer may have replaced them).
    void prepareProgramme(const QString &assetsDir = defaultAssetsDir()) const;

    static QString defaultAssetsDir();
    static QString defaultRacine();

private:
    QString m_racine;
};

// Joins path pieces with "/".
QString cheminJoint(const QString &a, const QString &b);

// A relative path the program recorded (in a journal) made absolute under
// `racine`, resolved before anything is renamed, written or removed there:
// empty when it could lead elsewhere, that is when it is empty or absolute,
// holds a backslash, an empty, "." or ".." piece, or when a piece of it that
// exists under `racine` is a symbolic link (followed, it could lead outside).
QString cheminSousRacine(const QString &racine, const QString &relatif);
