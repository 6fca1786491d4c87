/*
 * Wraps the CUPS calls behind three functions that either return a value or throw CarreauError. A
 * destination is looked up by name, or the default for an empty name, through Destination, which
 * frees it when it goes out of scope. When the lookup returns nothing, service_absent separates a
 * scheduler that cannot be reached from a queue that does not exist, so each case gets its own
 * message. verifie_imprimante checks the queue's state options, and envoie_pdf hands the file over
 * and turns a non-positive job number into an error.
 */
#include "printing/file_impression.h"

#include "common/Erreur.h"

#include <cups/cups.h>

namespace file_impression {

namespace {

// One destination of the scheduler, freed on leaving.
struct Destination
{
    explicit Destination(const QString &nom)
        : dest(cupsGetNamedDest(CUPS_HTTP_DEFAULT, nom.isEmpty() ? nullptr : nom.toUtf8().constData(), nullptr))
    {
    }
    ~Destination()
    {
        if (dest)
            cupsFreeDests(1, dest);
    }
    // Copies are forbidden because two copies would both free the same destination.
    Destination(const Destination &) = delete;
    Destination &operator=(const Destination &) = delete;

    // Call only with a non-null dest; an option the destination lacks comes back as a null
    // pointer, which becomes an empty QString.
    QString option(const char *nom) const
    {
        return QString::fromUtf8(cupsGetOption(nom, dest->num_options, dest->options));
    }

    cups_dest_t *dest;
};

// After a destination was not found: whether the scheduler itself cannot be
// reached. A lookup of the default destination reports a scheduler that does
// not answer as "no default destination", so the scheduler is asked directly.
bool service_absent()
{
    // The status of the failed lookup; these two values already mean the scheduler is down, so no
    // connection is tried.
    const ipp_status_t statut = cupsLastError();
    if (statut == IPP_STATUS_ERROR_SERVICE_UNAVAILABLE || statut == IPP_STATUS_ERROR_INTERNAL)
        return true;
    // Otherwise a blocking connection with a 5000 ms timeout decides: no connection means the
    // scheduler is absent; a connection that opens is closed at once, and the queue simply does
    // not exist.
    http_t *http = httpConnect2(cupsServer(), ippPort(), nullptr, AF_UNSPEC, cupsEncryption(), 1, 5000, nullptr);
    if (!http)
        return true;
    httpClose(http);
    return false;
}

CarreauError erreur_service()
{
    return CarreauError(QStringLiteral("Le service d'impression ne répond pas : rien n'a été imprimé."));
}

} // namespace

QString imprimante_par_defaut()
{
    // When there is no default destination but the scheduler answers, the result is an empty name
    // rather than an error.
    const Destination d{QString()};
    if (!d.dest) {
        if (service_absent())
            throw erreur_service();
        return QString();
    }
    return QString::fromUtf8(d.dest->name);
}

void verifie_imprimante(const QString &imprimante)
{
    const Destination d(imprimante);
    if (!d.dest) {
        if (service_absent())
            throw erreur_service();
        throw CarreauError(QStringLiteral("L'imprimante « %1 » est introuvable : rien n'a été imprimé.").arg(imprimante));
    }
    // IPP printer-state: 3 idle, 4 printing, 5 stopped.
    if (d.option("printer-state") == QStringLiteral("5"))
        throw CarreauError(QStringLiteral("L'imprimante « %1 » est arrêtée : remettez-la en service, "
                                          "puis relancez l'impression. Rien n'a été imprimé.")
                               .arg(imprimante));
    if (d.option("printer-is-accepting-jobs") == QStringLiteral("false"))
        throw CarreauError(QStringLiteral("L'imprimante « %1 » refuse les travaux d'impression : "
                                          "rien n'a été imprimé.")
                               .arg(imprimante));
}

int envoie_pdf(const QString &imprimante, const QString &fichier, const QString &titre)
{
    // The file path is passed in the local 8-bit encoding, as a file-system name; the printer name
    // and title are passed as UTF-8.
    const int travail = cupsPrintFile2(CUPS_HTTP_DEFAULT, imprimante.toUtf8().constData(),
                                       fichier.toLocal8Bit().constData(), titre.toUtf8().constData(), 0, nullptr);
    // Job numbers are positive, so zero or less is a refusal; cupsLastErrorString is read at once,
    // before another CUPS call can replace it.
    if (travail <= 0) {
        const QString raison = QString::fromUtf8(cupsLastErrorString());
        qWarning("Travail refusé par %s : %s", qPrintable(imprimante), qPrintable(raison));
        throw CarreauError(QStringLiteral("L'imprimante « %1 » a refusé le travail (%2) : rien n'a été imprimé.")
                               .arg(imprimante, raison));
    }
    return travail;
}

} // namespace file_impression
