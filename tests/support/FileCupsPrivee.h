#pragma once

#include <QByteArray>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

// A private CUPS scheduler for one test process: its configuration, spool,
// logs, output and socket live in a temporary folder, and one cups-pdf queue,
// the default printer, writes every job it prints as a PDF file there. While
// the object lives, the process prints to this scheduler alone (CUPS_SERVER);
// destroying it stops the scheduler.
//
// cups-pdf reads its output folder from /etc/cups/cups-pdf.conf only: the
// scheduler runs in a mount namespace of its own where our file stands in
// its place. Where no namespace can be made, the queue gets a configuration
// file of its own name in /etc/cups (cups-pdf-<queue>.conf), removed at the end.
class FileCupsPrivee
{
public:
    FileCupsPrivee();
    ~FileCupsPrivee();

    FileCupsPrivee(const FileCupsPrivee &) = delete;
    FileCupsPrivee &operator=(const FileCupsPrivee &) = delete;

    // Empty when the scheduler and its queue run; otherwise what blocked them.
    const QString &erreur() const { return m_erreur; }
    // Why no such scheduler can run in this process, for its tests to be
    // skipped with it: the cups-pdf backend runs only under a scheduler
    // started as root. Empty where one can.
    static QString impossible_ici();
    const QString &file() const { return m_file; }

    // Waits until every job of the queue has ended (a minute at most) and
    // returns the PDF files of the jobs ended since the last call, in job
    // order. A job that did not print, or no end in time, is a test failure.
    QStringList travaux_termines();
    // The number of jobs the queue has received.
    int nb_travaux() const;

    // Runs a CUPS command on the queue ("cupsdisable", "cupsenable",
    // "cupsreject", "cupsaccept", "lpadmin" with "-x" …): `arguments`, then
    // the queue's name.
    void commande(const QString &programme, const QStringList &arguments = {});

    // Stops the scheduler while the process still prints to it: the print
    // service is down.
    void arrete();

private:
    QString demarre();
    QString lance(const QString &programme, const QStringList &arguments) const;
    QString journal() const;

    QTemporaryDir m_dir;
    QString m_file;
    QString m_socket;
    QString m_sortie;
    QString m_conf_etc; // the queue's own file in /etc/cups, when used
    QProcess m_cupsd;
    QString m_erreur;
    int m_dernier_travail = 0;
    QByteArray m_serveur_avant;
    bool m_serveur_change = false;
};
