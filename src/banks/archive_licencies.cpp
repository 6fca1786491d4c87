/*
 * Reads the federation's licensee export out of its ZIP archive into memory. lecture_export opens
 * the archive read-only, takes the first member whose name ends in ".csv" and reads it in 1 MiB
 * chunks up to TAILLE_MAX_EXPORT. Each failure becomes a CarreauError through archive_illisible,
 * and lecture_export_licencies turns running out of memory into one too.
 */
#include "banks/archive_licencies.h"

#include "common/Erreur.h"
#include "common/ValueFile.h"

#include <QFile>
#include <QFileInfo>
#include <memory>
#include <zip.h>

namespace {

// zip_discard frees the archive without writing anything back to it.
struct FermeArchive
{
    void operator()(zip_t *archive) const { zip_discard(archive); }
};
struct FermeMembre
{
    void operator()(zip_file_t *membre) const { zip_fclose(membre); }
};

// The detailed reason goes only to the log; the thrown message names just the file, not its
// folder.
[[noreturn]] void archive_illisible(const QString &chemin, const QString &raison)
{
    qWarning("Lecture impossible de %s : %s", qPrintable(chemin), qPrintable(raison));
    throw CarreauError(QStringLiteral("L'archive %1 ne peut pas être lue.").arg(QFileInfo(chemin).fileName()));
}

} // namespace

QString chemin_BaseFFPJP_zip(const Paths &paths)
{
    return cheminJoint(paths.gestionConcours(), QStringLiteral("BaseFFPJP.Zip"));
}

namespace {

QByteArray lecture_export(const QString &cheminZip)
{
    // libzip would wait on a pipe at the path: only a regular file is opened.
    if (!ValueFile::exists(cheminZip))
        archive_illisible(cheminZip, QStringLiteral("elle est introuvable"));
    int code = 0;
    std::unique_ptr<zip_t, FermeArchive> archive(zip_open(QFile::encodeName(cheminZip).constData(), ZIP_RDONLY, &code));
    if (!archive) {
        zip_error_t erreur;
        zip_error_init_with_code(&erreur, code);
        const QString raison = QString::fromUtf8(zip_error_strerror(&erreur));
        zip_error_fini(&erreur);
        archive_illisible(cheminZip, raison);
    }

    // Members without a readable name, or not ending in ".csv", are skipped; the first that
    // matches is the one returned.
    const zip_int64_t nb = zip_get_num_entries(archive.get(), 0);
    for (zip_int64_t i = 0; i < nb; ++i) {
        const char *nom = zip_get_name(archive.get(), zip_uint64_t(i), ZIP_FL_ENC_GUESS);
        if (!nom || !QString::fromUtf8(nom).endsWith(QStringLiteral(".csv"), Qt::CaseInsensitive))
            continue;

        std::unique_ptr<zip_file_t, FermeMembre> membre(zip_fopen_index(archive.get(), zip_uint64_t(i), 0));
        if (!membre)
            archive_illisible(cheminZip, QString::fromUtf8(zip_strerror(archive.get())));
        zip_stat_t infos;
        QByteArray octets;
        constexpr qsizetype MORCEAU = 1 << 20;
        // The reservation is capped at TAILLE_MAX_EXPORT plus one chunk, so an inflated size in
        // the header cannot reserve more than that.
        if (zip_stat_index(archive.get(), zip_uint64_t(i), 0, &infos) == 0 && (infos.valid & ZIP_STAT_SIZE))
            octets.reserve(qsizetype(std::min<zip_uint64_t>(infos.size, TAILLE_MAX_EXPORT)) + MORCEAU);
        // Read up to the end of the data, whatever size the header claims.
        for (;;) {
            // The check runs before each read. After 200 full chunks the size equals the limit and
            // passes; any further byte read makes the next pass throw.
            const qsizetype lu = octets.size();
            if (lu > TAILLE_MAX_EXPORT)
                throw CarreauError(QStringLiteral("Le fichier des licenciés de %1 est trop volumineux.")
                                       .arg(QFileInfo(cheminZip).fileName()));
            octets.resize(lu + MORCEAU);
            const zip_int64_t n = zip_fread(membre.get(), octets.data() + lu, zip_uint64_t(MORCEAU));
            if (n < 0)
                archive_illisible(cheminZip, QString::fromUtf8(zip_file_strerror(membre.get())));
            // The buffer is cut back to the bytes actually read; a read of 0 means the end of the
            // member.
            octets.resize(lu + qsizetype(n));
            if (n == 0)
                return octets;
        }
    }
    qWarning("Aucun fichier .csv trouvé dans le ZIP !");
    throw CarreauError(QStringLiteral("Aucun fichier .csv trouvé dans le ZIP !"));
}

} // namespace

QByteArray lecture_export_licencies(const QString &cheminZip)
{
    try {
        return lecture_export(cheminZip);
    } catch (const std::bad_alloc &) {
        throw CarreauError(QStringLiteral("La mémoire de l'ordinateur ne suffit pas pour lire le fichier des licenciés de %1.")
                               .arg(QFileInfo(cheminZip).fileName()));
    }
}
