#include "banks/caracteres_banque.h"

bool est_controle(QChar c) { return c.unicode() < 0x20 || (c.unicode() >= 0x7f && c.unicode() < 0xa0); }

QString texte_pour_banque(QStringView texte, bool *retires)
{
    QString propre;
    propre.reserve(texte.size());
    for (qsizetype i = 0; i < texte.size(); ++i) {
        const QChar c = texte.at(i);
        if (c.isHighSurrogate() && i + 1 < texte.size() && texte.at(i + 1).isLowSurrogate()) {
            propre.append(c);
            propre.append(texte.at(++i));
        } else if (!est_controle(c) && !c.isSurrogate()) {
            propre.append(c);
        }
    }
    if (retires && propre.size() != texte.size())
        *retires = true;
    return propre;
}
