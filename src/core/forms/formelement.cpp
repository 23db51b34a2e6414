#include "core/forms/formelement.h"
#include "core/attributes/starttag.h"

#include "core/dialogs/links.h"
#include "core/markup/identifiers.h"

namespace {

enum Assembly {
    Hierarchical, // a [":" d] ["/" b] ["#" c]
    Gopher,       // a [":" d] ["/" b] [" " c]
    AddressOnly,  // a
    Telnet,       // a [":" b] ["@" c] [":" d]
    Wais,         // a [":" d] ["/" b] ["/" c]
};

Assembly assemblyOf(int protocol)
{
    switch (protocol) {
    case 7:
        return Gopher;
    case 8:
    case 9:
        return AddressOnly;
    case 10:
        return Telnet;
    case 11:
        return Wais;
    default:
        return Hierarchical;
    }
}

void append(QString &out, const char *separator, const QString &part)
{
    if (!part.isEmpty())
        out += QLatin1String(separator) + part;
}

} // namespace

QString FormStartTag(const FormElement &form)
{
    QString tag = QStringLiteral("<FORM");
    if (!form.name.isEmpty())
        tag += QStringLiteral(" NAME=\"") + MakeIdentifier(form.name) + u'"';
    if (!form.action.isEmpty()) {
        tag += QStringLiteral(" ACTION=\"") + EscapeAttributeValue(form.action) + u'"';
        tag += form.post ? QStringLiteral(" METHOD=POST") : QStringLiteral(" METHOD=GET");
        if (form.urlEncoded)
            tag += QStringLiteral(" ENCTYPE=application/x-www-form-urlencoded");
        if (!form.target.isEmpty())
            tag += QStringLiteral(" TARGET=\"") + MakeIdentifier(form.target) + u'"';
    }
    tag += form.events.attributes({JsEvent::onSubmit, JsEvent::onReset});
    return tag + u'>';
}

QString AssembleAction(int protocol, const ActionParts &parts)
{
    QString out = ProtocolPrefix(protocol) + parts.a;
    switch (assemblyOf(protocol)) {
    case Hierarchical:
        append(out, ":", parts.d);
        append(out, "/", parts.b);
        append(out, "#", parts.c);
        break;
    case Gopher:
        append(out, ":", parts.d);
        append(out, "/", parts.b);
        append(out, " ", parts.c);
        break;
    case AddressOnly:
        break;
    case Telnet:
        append(out, ":", parts.b);
        append(out, "@", parts.c);
        append(out, ":", parts.d);
        break;
    case Wais:
        append(out, ":", parts.d);
        append(out, "/", parts.b);
        append(out, "/", parts.c);
        break;
    }
    return out;
}

ActionPartCaptions ActionCaptions(int protocol)
{
    const QString port = QStringLiteral("Port:");
    ActionPartCaptions captions;
    switch (assemblyOf(protocol)) {
    case Hierarchical:
        captions = {QStringLiteral("Adresse:"), QStringLiteral("Chemin d'accès et fichier:"), QStringLiteral("Cible:"),
                    port, QString()};
        break;
    case Gopher:
        captions = {QStringLiteral("Serveur:"), QStringLiteral("Chemin:"), QStringLiteral("Paramètre:"), port,
                    QString()};
        break;
    case AddressOnly:
        captions.a = protocol == 8 ? QStringLiteral("Adresse de courrier éléctronique:")
                                   : QStringLiteral("Groupe de nouvelles:");
        break;
    case Telnet:
        captions = {QStringLiteral("Adresse:"), QStringLiteral("Nom d'usager:"), QStringLiteral("Mot de passe:"), port,
                    QString()};
        break;
    case Wais:
        captions = {QStringLiteral("Adresse:"), QStringLiteral("Type:"), QStringLiteral("Chemin:"), port, QString()};
        break;
    }
    static const char *const examples[] = {
        "serveur.fr:8080/cgi-bin/envoi.pl",
        "http://www.serveur.fr/cgi-bin/envoi.pl",
        "afs://cellule.fr/partage/envoi",
        "ftp://ftp.serveur.fr/depot/formulaire.txt",
        "file:///C:/site/reponse.htm",
        "newsrc://serveur.fr/abonnements",
        "nntp://news.serveur.fr/groupe/12",
        "gopher://gopher.serveur.fr:70/1/menu",
        "mailto:webmestre@serveur.fr",
        "news:fr.comp.infosystemes",
        "telnet://serveur.fr:usager@motdepasse:23",
        "wais://wais.serveur.fr:210/base/recherche",
    };
    if (protocol >= 0 && protocol < int(std::size(examples)))
        captions.example = QStringLiteral("Exemple: ") + QLatin1String(examples[protocol]);
    return captions;
}
