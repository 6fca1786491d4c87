/*
 * Turns frames from a source into identity photos: free functions give the zoom width, the crop
 * box and the stream address, and CapturePhoto ties them together. demarre wires a source's frames
 * to recoit, which crops each into m_image; enregistre_photo_identite writes it for the player set
 * by choisit_joueur.
 */
#include "banks/capture_photo.h"

#include "banks/ecriture_atomique.h"
#include "banks/fichiers_banque.h"
#include "banks/photos_identite.h"
#include "common/Erreur.h"
#include "common/ValueFile.h"

#include <QBuffer>
#include <QHostAddress>
#include <QRegularExpression>

namespace capture_photo {

int largeur_zoom(int position)
{
    // Position 3 gives 580 + 5 × 3 = 595; any position past 90 gives 1030.
    return LARGEUR_MIN + PAS_ZOOM * std::clamp(position, 0, NB_LARGEURS - EN_VUE);
}

QSize taille_trame(int largeur) { return {largeur, largeur * photos_identite::LG_CAM / photos_identite::HT_CAM}; }

QRect boite(int largeur, bool flux_telephone)
{
    const QSize t = taille_trame(largeur);
    const int gauche = t.height() / 2 - 87;
    const int droite = t.height() / 2 + (flux_telephone ? 112 : 82);
    const int haut = t.width() / 2 - 112;
    const int bas = t.width() / 2 + 112;
    return {gauche, haut, droite - gauche, bas - haut};
}

QImage photo_de_trame(const QImage &trame, int largeur, bool flux_telephone)
{
    if (trame.isNull())
        return {};
    const QImage zoomee = trame.scaled(taille_trame(largeur), Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                              .convertToFormat(QImage::Format_RGBA8888);
    return zoomee.copy(boite(largeur, flux_telephone))
        .scaled(photos_identite::LG_CAM, photos_identite::HT_CAM, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

QString chemin_IP(const Paths &paths) { return cheminJoint(dossier_banquesCR(paths), QStringLiteral("IP")); }

QString lecture_IP_tel_portable(const Paths &paths)
{
    const QCborValue valeur = ValueFile::read(chemin_IP(paths), QCborValue(QString()));
    const QString adresse = valeur.isString() ? valeur.toString() : QString();
    // Writing back at once leaves the file holding a text, empty when it held none or something
    // else.
    ValueFile::write(chemin_IP(paths), adresse);
    return adresse;
}

void enregistre_IP_tel_portable(const QString &adresse, const Paths &paths) { ValueFile::write(chemin_IP(paths), adresse); }

std::optional<QString> adresse_flux(const QString &saisie)
{
    const QString hote = saisie.trimmed();
    QHostAddress ip;
    static const QRegularExpression nom(QStringLiteral("^[A-Za-z0-9]([A-Za-z0-9-]{0,62})(\\.[A-Za-z0-9]([A-Za-z0-9-]{0,62}))*$"));
    const bool adresse_ip = ip.setAddress(hote) && ip.protocol() == QAbstractSocket::IPv4Protocol;
    if (!adresse_ip && !nom.match(hote).hasMatch())
        return std::nullopt;
    return QStringLiteral("http://%1:8080/video").arg(hote);
}

CapturePhoto::CapturePhoto(QObject *parent) : QObject(parent) {}

CapturePhoto::~CapturePhoto()
{
    if (m_source)
        m_source->ferme();
    delete m_source.data();
}

bool CapturePhoto::demarre(SourceTrames *source, bool flux_telephone)
{
    // A running capture ends first, emitting fin; a source that fails to open is deleted and
    // m_source stays null.
    arrete();
    m_flux_telephone = flux_telephone;
    source->setParent(this);
    if (!source->ouvre()) {
        delete source;
        return false;
    }
    m_source = source;
    connect(source, &SourceTrames::trame, this, &CapturePhoto::recoit);
    connect(source, &SourceTrames::echec, this, &CapturePhoto::arrete);
    return true;
}

void CapturePhoto::arrete()
{
    if (!m_source)
        return;
    SourceTrames *source = m_source;
    // Clearing m_source and disconnecting before ferme keeps signals sent while closing from
    // reaching recoit or arrete; deleteLater because arrete can run inside the source's own echec.
    m_source = nullptr;
    source->disconnect(this);
    source->ferme();
    source->deleteLater();
    m_index.reset();
    m_code.clear();
    Q_EMIT fin();
}

void CapturePhoto::recoit(const QImage &trame)
{
    const QImage photo = photo_de_trame(trame, m_largeur, m_flux_telephone);
    if (photo.isNull()) {
        arrete();
        return;
    }
    m_image = photo;
    Q_EMIT apercu(m_image);
}

void CapturePhoto::choisit_joueur(int index, const QString &licenceCR)
{
    m_index = index;
    m_code = licenceCR;
}

bool CapturePhoto::enregistre_photo_identite(banque_adherents &banque, const Paths &paths)
{
    if (!m_index || *m_index < 0 || *m_index >= banque.size() || m_image.isNull())
        return false;
    // The mark is set only after ecriture_atomique returns, so a throw leaves the line untouched.
    const QString chemin = photos_identite::chemin_photo(photos_identite::nom_fichier_code(m_code), paths);
    if (chemin.isEmpty())
        throw CarreauError(QStringLiteral("Ce joueur n'a pas de code : sa photo ne peut pas être nommée."));
    QByteArray png;
    QBuffer tampon(&png);
    tampon.open(QIODevice::WriteOnly);
    if (!m_image.save(&tampon, "PNG"))
        throw CarreauError(QStringLiteral("La photo n'a pas pu être convertie en PNG."));
    ecriture_atomique(chemin, png);
    banque[*m_index].met(champ_adherent::photo, QStringLiteral("✓"));
    // The choice is spent: a next click stores nothing until choisit_joueur runs again.
    m_index.reset();
    m_code.clear();
    return true;
}

} // namespace capture_photo
