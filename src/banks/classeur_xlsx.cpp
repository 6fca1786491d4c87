#include "banks/classeur_xlsx.h"

#include "common/Erreur.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QXmlStreamReader>
#include <zip.h>

#include <memory>

namespace classeur_xlsx {

namespace {

using Archive = std::unique_ptr<zip_t, void (*)(zip_t *)>;

CarreauError endommage(const QString &chemin, const QString &pourquoi)
{
    return CarreauError(QStringLiteral("Le classeur %1 ne peut pas être lu : %2.").arg(QFileInfo(chemin).fileName(), pourquoi));
}

// The bytes of one part; an empty array when the part is absent and `facultative`.
QByteArray partie(zip_t *archive, const QString &chemin, const QString &nom, bool facultative = false)
{
    const QByteArray n = nom.toUtf8();
    zip_stat_t st;
    zip_stat_init(&st);
    if (zip_stat(archive, n.constData(), 0, &st) != 0) {
        if (facultative)
            return {};
        throw endommage(chemin, QStringLiteral("la partie « %1 » manque").arg(nom));
    }
    if (!(st.valid & ZIP_STAT_SIZE) || st.size > quint64(TAILLE_MAX_PARTIE))
        throw endommage(chemin, QStringLiteral("la partie « %1 » est trop grande").arg(nom));
    std::unique_ptr<zip_file_t, int (*)(zip_file_t *)> f(zip_fopen(archive, n.constData(), 0), zip_fclose);
    if (!f)
        throw endommage(chemin, QStringLiteral("la partie « %1 » est illisible").arg(nom));
    QByteArray octets(qsizetype(st.size), Qt::Uninitialized);
    qint64 lus = 0;
    while (lus < octets.size()) {
        const zip_int64_t r = zip_fread(f.get(), octets.data() + lus, quint64(octets.size() - lus));
        if (r <= 0)
            throw endommage(chemin, QStringLiteral("la partie « %1 » est endommagée").arg(nom));
        lus += r;
    }
    return octets;
}

void verifie(const QXmlStreamReader &xml, const QString &chemin, const QString &nom)
{
    if (xml.hasError())
        throw endommage(chemin, QStringLiteral("la partie « %1 » est mal formée (%2)").arg(nom, xml.errorString()));
}

// Excel writes a character that XML cannot hold as _xHHHH_.
QString sans_echappements(QString texte)
{
    if (!texte.contains(QLatin1String("_x")))
        return texte;
    static const QRegularExpression echappement(QStringLiteral("_x([0-9A-Fa-f]{4})_"));
    QString sortie;
    qsizetype debut = 0;
    for (auto it = echappement.globalMatch(texte); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        sortie += QStringView(texte).mid(debut, m.capturedStart() - debut);
        sortie += QChar(char16_t(m.captured(1).toUShort(nullptr, 16)));
        debut = m.capturedEnd();
    }
    sortie += QStringView(texte).mid(debut);
    return sortie;
}

// The text of the <t> elements of the current element (a shared string or an
// inline string), phonetic runs left out.
QString texte_riche(QXmlStreamReader &xml)
{
    QString texte;
    const QString fin = xml.name().toString();
    while (xml.readNext() != QXmlStreamReader::Invalid && !(xml.isEndElement() && xml.name() == fin)) {
        if (!xml.isStartElement())
            continue;
        if (xml.name() == QLatin1String("rPh"))
            xml.skipCurrentElement();
        else if (xml.name() == QLatin1String("t"))
            texte += xml.readElementText();
    }
    return sans_echappements(texte);
}

QStringList chaines_partagees(zip_t *archive, const QString &chemin)
{
    const QString nom = QStringLiteral("xl/sharedStrings.xml");
    QXmlStreamReader xml(partie(archive, chemin, nom, true));
    QStringList chaines;
    while (!xml.atEnd()) {
        if (xml.readNext() == QXmlStreamReader::StartElement && xml.name() == QLatin1String("si"))
            chaines.append(texte_riche(xml));
    }
    verifie(xml, chemin, nom);
    return chaines;
}

// The part of the first worksheet, from the workbook and its relationships.
QString partie_premiere_feuille(zip_t *archive, const QString &chemin)
{
    const QString nom_classeur = QStringLiteral("xl/workbook.xml");
    QXmlStreamReader classeur(partie(archive, chemin, nom_classeur));
    QString id;
    while (!classeur.atEnd() && id.isEmpty())
        if (classeur.readNext() == QXmlStreamReader::StartElement && classeur.name() == QLatin1String("sheet"))
            for (const QXmlStreamAttribute &a : classeur.attributes())
                if (a.name() == QLatin1String("id"))
                    id = a.value().toString();
    verifie(classeur, chemin, nom_classeur);
    if (id.isEmpty())
        throw endommage(chemin, QStringLiteral("il ne contient aucune feuille"));

    const QString nom_liens = QStringLiteral("xl/_rels/workbook.xml.rels");
    QXmlStreamReader liens(partie(archive, chemin, nom_liens));
    while (!liens.atEnd()) {
        if (liens.readNext() != QXmlStreamReader::StartElement || liens.name() != QLatin1String("Relationship")
            || liens.attributes().value(QLatin1String("Id")) != id)
            continue;
        QString cible = liens.attributes().value(QLatin1String("Target")).toString();
        if (cible.startsWith(QLatin1Char('/')))
            return cible.mid(1);
        while (cible.startsWith(QLatin1String("./")))
            cible = cible.mid(2);
        return QStringLiteral("xl/") + cible;
    }
    verifie(liens, chemin, nom_liens);
    throw endommage(chemin, QStringLiteral("sa première feuille est introuvable"));
}

Cellule cellule(QXmlStreamReader &xml, const QStringList &partagees, const QString &chemin)
{
    const QString type = xml.attributes().value(QLatin1String("t")).toString();
    Cellule c;
    QString valeur;
    bool a_valeur = false;
    while (xml.readNext() != QXmlStreamReader::Invalid && !(xml.isEndElement() && xml.name() == QLatin1String("c"))) {
        if (!xml.isStartElement())
            continue;
        if (xml.name() == QLatin1String("v")) {
            valeur = xml.readElementText();
            a_valeur = true;
        } else if (xml.name() == QLatin1String("is")) {
            c.type = Cellule::Texte;
            c.texte = texte_riche(xml);
        } else {
            xml.skipCurrentElement(); // a formula: its stored value is taken
        }
    }
    if (!a_valeur || c.type == Cellule::Texte)
        return c;
    if (type == QLatin1String("s")) {
        bool ok = false;
        const int i = valeur.toInt(&ok);
        if (!ok || i < 0 || i >= partagees.size())
            throw endommage(chemin, QStringLiteral("une cellule renvoie à un texte absent"));
        c.type = Cellule::Texte;
        c.texte = partagees.at(i);
    } else if (type == QLatin1String("str") || type == QLatin1String("e")) {
        c.type = Cellule::Texte;
        c.texte = sans_echappements(valeur);
    } else {
        bool ok = false;
        c.nombre = valeur.toDouble(&ok);
        if (!ok)
            throw endommage(chemin, QStringLiteral("une cellule numérique contient « %1 »").arg(valeur.left(20)));
        c.type = Cellule::Nombre;
    }
    if (c.type == Cellule::Texte && c.texte.isEmpty())
        c.type = Cellule::Vide;
    return c;
}

} // namespace

int colonne_de_reference(QStringView reference)
{
    int colonne = 0;
    int lettres = 0;
    for (const QChar ch : reference) {
        if (ch >= QLatin1Char('A') && ch <= QLatin1Char('Z')) {
            colonne = colonne * 26 + (ch.unicode() - 'A' + 1);
            if (++lettres > 3)
                return -1;
        } else {
            break;
        }
    }
    return lettres == 0 ? -1 : colonne - 1;
}

Feuille lecture_premiere_feuille(const QString &chemin)
{
    int erreur = 0;
    Archive archive(zip_open(QFile::encodeName(chemin).constData(), ZIP_RDONLY, &erreur), zip_discard);
    if (!archive)
        throw endommage(chemin, QStringLiteral("ce n'est pas un classeur .xlsx"));
    const QStringList partagees = chaines_partagees(archive.get(), chemin);
    const QString nom_feuille = partie_premiere_feuille(archive.get(), chemin);
    QXmlStreamReader xml(partie(archive.get(), chemin, nom_feuille));

    Feuille feuille;
    int largeur = 0;  // columns up to the last value
    int hauteur = 0;  // rows up to the last value
    int rang = -1;    // current row, from 0
    int colonne = -1; // last cell read in the row
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        if (xml.name() == QLatin1String("row")) {
            bool ok = false;
            const int r = xml.attributes().value(QLatin1String("r")).toInt(&ok);
            rang = ok ? r - 1 : rang + 1;
            if (rang < 0 || rang >= LIGNES_MAX || rang < feuille.size())
                throw endommage(chemin, QStringLiteral("ses lignes sont en désordre ou trop nombreuses"));
            colonne = -1;
        } else if (xml.name() == QLatin1String("c")) {
            if (rang < 0)
                throw endommage(chemin, QStringLiteral("une cellule est hors de toute ligne"));
            const QStringView reference = xml.attributes().value(QLatin1String("r"));
            colonne = reference.isEmpty() ? colonne + 1 : colonne_de_reference(reference);
            if (colonne < 0 || colonne >= COLONNES_MAX)
                throw endommage(chemin, QStringLiteral("une cellule a une référence invalide"));
            const Cellule c = cellule(xml, partagees, chemin);
            if (c.type == Cellule::Vide)
                continue;
            while (feuille.size() <= rang)
                feuille.append(QList<Cellule>());
            QList<Cellule> &ligne = feuille[rang];
            while (ligne.size() <= colonne)
                ligne.append(Cellule());
            ligne[colonne] = c;
            largeur = std::max(largeur, colonne + 1);
            hauteur = std::max(hauteur, rang + 1);
        }
    }
    verifie(xml, chemin, nom_feuille);
    feuille.resize(hauteur);
    for (QList<Cellule> &ligne : feuille)
        ligne.resize(largeur);
    return feuille;
}

} // namespace classeur_xlsx
