#include "banks/fichiers_banque.h"

#include "banks/index_noms.h"
#include "common/ValueFile.h"

#include <QCborStreamReader>
#include <QCborStreamWriter>
#include <optional>

namespace {

// Reads a text through a reused buffer: the reader's own readString() grows a
// new buffer for every value, which dominates the reading of a large bank.
// Nothing for a damaged text (a length no bank value can have).
std::optional<QString> texte_cbor(QCborStreamReader &r)
{
    constexpr qsizetype TAILLE_MAX = 1 << 20;
    thread_local QByteArray tampon;
    QString texte;
    for (;;) {
        const qsizetype taille = r.currentStringChunkSize();
        if (taille > TAILLE_MAX)
            return std::nullopt;
        if (taille > tampon.size())
            tampon.resize(taille);
        const auto morceau = r.readStringChunk(tampon.data(), tampon.size());
        if (morceau.status != QCborStreamReader::Ok)
            return texte;
        if (texte.isEmpty())
            texte = QString::fromUtf8(tampon.constData(), morceau.data);
        else
            texte += QString::fromUtf8(tampon.constData(), morceau.data);
    }
}

// Reads one line. A value of a form the bank never writes is taken as text;
// a line that is not a list stops the reading (the file is then refused).
bool lit_ligne(QCborStreamReader &r, lineAdherent &ligne)
{
    if (!r.isArray())
        return false;
    QStringList textes;
    if (r.isLengthKnown())
        textes.reserve(qsizetype(std::min<quint64>(r.length(), 4096)));
    QList<int> entiers;
    if (!r.enterContainer())
        return false;
    while (r.lastError() == QCborError::NoError && r.hasNext()) {
        if (r.isString()) {
            auto texte = texte_cbor(r);
            if (!texte)
                return false;
            textes.append(std::move(*texte));
        } else if (r.isInteger()) {
            entiers.append(int(textes.size()));
            textes.append(QString::number(r.toInteger()));
            r.next();
        } else {
            textes.append(ValueFile::toText(QCborValue::fromCbor(r)));
        }
    }
    ligne = lineAdherent(std::move(textes));
    for (const int i : entiers)
        ligne.metEntier(i, *ligne.entier(i));
    return r.lastError() == QCborError::NoError && r.leaveContainer();
}

void ecrit_ligne(QCborStreamWriter &w, const lineAdherent &ligne)
{
    w.startArray(quint64(ligne.taille()));
    for (int i = 0; i < ligne.taille(); ++i) {
        if (ligne.estEntier(i))
            w.append(*ligne.entier(i));
        else
            w.append(ligne.valeur(i));
    }
    w.endArray();
}

} // namespace

QString dossier_banquesCR(const Paths &paths) { return cheminJoint(paths.donnees(), QStringLiteral("banquesCR")); }
QString chemin_bk_locale(const Paths &paths) { return cheminJoint(dossier_banquesCR(paths), QStringLiteral("bk_locale_CR.pickle")); }
QString chemin_bk_federale(const Paths &paths) { return cheminJoint(dossier_banquesCR(paths), QStringLiteral("bk_federale_CR.pickle")); }
QString chemin_dicoLicence_lineGC(const Paths &paths)
{
    return cheminJoint(dossier_banquesCR(paths), QStringLiteral("dicoLicence_lineGC.pickle"));
}
QString chemin_dico_nom_prenom__lineIns_bk_locale(const Paths &paths)
{
    return cheminJoint(dossier_banquesCR(paths), QStringLiteral("dico_nom_prenom__lineIns_bk_locale.pickle"));
}
QString chemin_dico_nomprenom_coche(const Paths &paths)
{
    return cheminJoint(dossier_banquesCR(paths), QStringLiteral("dico_nomprenom_coche.pickle"));
}

banque_adherents lecture_banque(const QString &chemin)
{
    banque_adherents banque;
    ValueFile::readStream(chemin, [&banque](QCborStreamReader &r) {
        if (!r.isArray())
            return;
        // The length is the container's only before entering it (an empty
        // list has no first line to ask).
        if (r.isLengthKnown())
            banque.reserve(qsizetype(std::min<quint64>(r.length(), 1 << 20)));
        if (!r.enterContainer())
            return;
        while (r.lastError() == QCborError::NoError && r.hasNext()) {
            lineAdherent ligne;
            if (!lit_ligne(r, ligne))
                return;
            banque.append(std::move(ligne));
        }
        r.leaveContainer();
    });
    return banque;
}

void enregistre_banque(const QString &chemin, const banque_adherents &banque)
{
    ValueFile::writeStream(chemin, [&banque](QCborStreamWriter &w) {
        w.startArray(quint64(banque.size()));
        for (const lineAdherent &ligne : banque)
            ecrit_ligne(w, ligne);
        w.endArray();
    });
}

dico_adherents lecture_dico_adherents(const QString &chemin)
{
    dico_adherents dico;
    ValueFile::readStream(chemin, [&dico](QCborStreamReader &r) {
        if (!r.isMap())
            return;
        if (r.isLengthKnown())
            dico.reserve(qsizetype(std::min<quint64>(r.length(), 1 << 20)));
        if (!r.enterContainer())
            return;
        while (r.lastError() == QCborError::NoError && r.hasNext()) {
            const auto cle = r.isString() ? texte_cbor(r) : std::nullopt;
            lineAdherent ligne;
            if (!cle || !lit_ligne(r, ligne))
                return;
            dico.insert(*cle, std::move(ligne));
        }
        r.leaveContainer();
    });
    return dico;
}

void enregistre_dico_adherents(const QString &chemin, const dico_adherents &dico)
{
    ValueFile::writeStream(chemin, [&dico](QCborStreamWriter &w) {
        w.startMap(quint64(dico.size()));
        for (auto it = dico.cbegin(); it != dico.cend(); ++it) {
            w.append(it.key());
            ecrit_ligne(w, it.value());
        }
        w.endMap();
    });
}

banque_adherents lecture_bk_locale(const Paths &paths) { return lecture_banque(chemin_bk_locale(paths)); }

void enregistre_bk_locale(const banque_adherents &banque, const Paths &paths)
{
    enregistre_banque(chemin_bk_locale(paths), banque);
    enregistre_bd_noms_alpha_pour_inscription(QStringLiteral("locale"), banque, paths);
}

banque_adherents lecture_bk_federale(const Paths &paths) { return lecture_banque(chemin_bk_federale(paths)); }

void enregistre_bk_federale(const banque_adherents &banque, const Paths &paths)
{
    enregistre_banque(chemin_bk_federale(paths), banque);
}

dico_adherents dicoLicence_lineGC(const banque_adherents &federale)
{
    dico_adherents dico;
    dico.reserve(federale.size());
    for (const lineAdherent &ligne : federale)
        dico.insert(ligne.valeur(champ_adherent::Licence).toUpper(), ligne);
    return dico;
}

dico_adherents lecture_dicoLicence_lineGC(const Paths &paths) { return lecture_dico_adherents(chemin_dicoLicence_lineGC(paths)); }

void enregistre_dicoLicence_lineGC(const dico_adherents &dico, const Paths &paths)
{
    enregistre_dico_adherents(chemin_dicoLicence_lineGC(paths), dico);
}

dico_adherents dico_nom_prenom__lineIns_bk_locale(const banque_adherents &locale)
{
    dico_adherents dico;
    for (const lineAdherent &ligne : locale)
        dico.insert(cle_nom_prenom(ligne), ligne);
    return dico;
}

dico_adherents lecture_dico_nom_prenom__lineIns_bk_locale(const Paths &paths)
{
    return lecture_dico_adherents(chemin_dico_nom_prenom__lineIns_bk_locale(paths));
}

void enregistre_dico_nom_prenom__lineIns_bk_locale(const banque_adherents &locale, const Paths &paths)
{
    enregistre_dico_adherents(chemin_dico_nom_prenom__lineIns_bk_locale(paths), dico_nom_prenom__lineIns_bk_locale(locale));
}

dico_adherents dico_nomprenom_coche(const banque_adherents &locale)
{
    dico_adherents dico;
    for (const lineAdherent &ligne : locale)
        dico.insert(cle_nom_prenom_nette(ligne), ligne);
    return dico;
}

dico_adherents lecture_dico_nomprenom_coche(const Paths &paths) { return lecture_dico_adherents(chemin_dico_nomprenom_coche(paths)); }

void enregistre_dico_nomprenom_coche(const dico_adherents &dico, const Paths &paths)
{
    enregistre_dico_adherents(chemin_dico_nomprenom_coche(paths), dico);
}
