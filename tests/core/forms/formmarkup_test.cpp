#include "core/dialogs/links.h"
#include "core/forms/choicelist.h"
#include "core/forms/formcontrols.h"
#include "core/forms/formelement.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

FormControl control(ControlKind kind, const char *name, std::initializer_list<ChoiceValue> values = {})
{
    FormControl c;
    c.kind = kind;
    c.name = QString::fromUtf8(name);
    c.values = values;
    return c;
}

TEST(FormControls, EveryKindWritesItsExactMarkup)
{
    const struct
    {
        const char *what;
        std::function<FormControl()> make;
        QString markup;
    } cases[] = {
        {"radio buttons without breaks share the click call",
         [] {
             FormControl c = control(ControlKind::RadioButtons, "Taille é", {{"S", true}, {"M", false}});
             c.lineBreaks = false;
             c.events.setCall(JsEvent::onClick, QStringLiteral("choisir()"));
             return c;
         },
         "<INPUT TYPE=\"radio\" NAME=\"Taillee\" VALUE=\"S\" CHECKED onClick=\"choisir()\"> S\r\n"
         "<INPUT TYPE=\"radio\" NAME=\"Taillee\" VALUE=\"M\" onClick=\"choisir()\"> M\r\n"},
        {"list box events stand inside SELECT",
         [] {
             FormControl c = control(ControlKind::ListBox, "pays", {{"France"}, {"Suisse"}});
             c.multiple = true;
             c.events.setCall(JsEvent::onChange, QStringLiteral("maj()"));
             c.events.setCall(JsEvent::onFocus, QStringLiteral("entre()"));
             c.events.setCall(JsEvent::onClick, QStringLiteral("ignore()"));
             return c;
         },
         "<SELECT NAME=\"pays\" SIZE=3 MULTIPLE onFocus=\"entre()\" onChange=\"maj()\">\r\n"
         "  <OPTION VALUE=\"France\"> France\r\n  <OPTION VALUE=\"Suisse\"> Suisse\r\n</SELECT>\r\n"},
        {"drop-down with a default option",
         [] {
             return control(ControlKind::DropDown, "mois", {{"Janvier"}, {"Février", true}});
         },
         "<SELECT NAME=\"mois\">\r\n  <OPTION VALUE=\"Janvier\"> Janvier\r\n  <OPTION SELECTED> Février\r\n"
         "</SELECT>\r\n"},
        {"multi-line text: every line then a break",
         [] {
             FormControl c = control(ControlKind::TextArea, "avis");
             c.columns = 40;
             c.rows = 0;
             c.wrap = WrapPhysical;
             c.initialText = QStringLiteral("Bonjour\nà tous");
             c.events.setCall(JsEvent::onBlur, QStringLiteral("fin()"));
             return c;
         },
         "<TEXTAREA NAME=\"avis\" COLS=40 WRAP=physical onBlur=\"fin()\">\r\nBonjour\r\nà tous\r\n</TEXTAREA>\r\n"},
        {"text box: lengths of 0 are left out, the value is quoted safely",
         [] {
             FormControl c = control(ControlKind::TextBox, "nom");
             c.visibleLength = 0;
             c.maxLength = 12;
             c.value = QStringLiteral("dit \"oui\"");
             c.events.setCall(JsEvent::onSelect, QStringLiteral("s()"));
             return c;
         },
         "<INPUT TYPE=\"text\" NAME=\"nom\" MAXLENGTH=\"12\" VALUE=\"dit &quot;oui&quot;\" onSelect=\"s()\">\r\n"},
        {"submit button",
         [] {
             FormControl c = control(ControlKind::Button, "");
             c.subKind = SubmitButton;
             c.value = QStringLiteral("Envoyer");
             c.events.setCall(JsEvent::onClick, QStringLiteral("ok()"));
             return c;
         },
         "<INPUT TYPE=\"submit\" VALUE=\"Envoyer\" onClick=\"ok()\">\r\n"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(ControlMarkup(c.make()), c.markup) << c.what;
}

TEST(FormControls, ProblemsKeepTheBuilderOpen)
{
    const struct
    {
        ControlKind kind;
        const char *name;
        bool hasValue;
        int problem;
    } cases[] = {
        {ControlKind::CheckBoxes, "", true, 25},    {ControlKind::CheckBoxes, "a", false, 76},
        {ControlKind::RadioButtons, "-", true, 25}, {ControlKind::ListBox, "a", false, 76},
        {ControlKind::DropDown, "a", true, 0},      {ControlKind::TextArea, "", true, 25},
        {ControlKind::TextBox, "a", false, 0},      {ControlKind::Button, "", false, 76},
        {ControlKind::Button, "", true, 0},         {ControlKind::Hidden, "", false, 76},
        {ControlKind::Hidden, "", true, 0},
    };
    for (const auto &c : cases) {
        FormControl f = control(c.kind, c.name);
        if (c.hasValue) {
            f.values = {{"v"}};
            f.value = QStringLiteral("v");
        }
        EXPECT_EQ(ControlProblem(f), c.problem) << int(c.kind) << c.name;
    }
}

TEST(FormElement, StartTagAttributesGoOnlyWithAnAction)
{
    const struct
    {
        FormElement form;
        QString tag;
    } cases[] = {
        {{"", "", false, true, "_blank", {}}, "<FORM>"},
        {{"Mon formulaire", "", true, false, "cadre", {}}, "<FORM NAME=\"Monformulaire\">"},
        {{"", "envoi.pl", true, false, "", {}}, "<FORM ACTION=\"envoi.pl\" METHOD=POST>"},
        {{"f", "/cgi?a=\"b\"", false, true, "_blank", {}},
         "<FORM NAME=\"f\" ACTION=\"/cgi?a=&quot;b&quot;\" METHOD=GET ENCTYPE=application/x-www-form-urlencoded "
         "TARGET=\"_blank\">"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(FormStartTag(c.form), c.tag);
    FormElement withEvents;
    withEvents.events.setCall(JsEvent::onReset, QStringLiteral("raz()"));
    withEvents.events.setCall(JsEvent::onSubmit, QStringLiteral("verifier()"));
    withEvents.events.setCall(JsEvent::onClick, QStringLiteral("non()"));
    EXPECT_EQ(FormStartTag(withEvents), QStringLiteral("<FORM onSubmit=\"verifier()\" onReset=\"raz()\">"));
}

TEST(FormElement, ActionIsAssembledFromTheProtocolsParts)
{
    const struct
    {
        int protocol;
        ActionParts parts;
        QString action;
    } cases[] = {
        {0, {"site.fr", "", "", ""}, "site.fr"},
        {1, {"site.fr", "cgi/envoi.pl", "haut", "8080"}, "http://site.fr:8080/cgi/envoi.pl#haut"},
        {7, {"g.fr", "1/menu", "mot", "70"}, "gopher://g.fr:70/1/menu mot"},
        {8, {"moi@site.fr", "b", "c", "d"}, "mailto:moi@site.fr"},
        {10, {"hote", "moi", "secret", "23"}, "telnet://hote:moi@secret:23"},
        {11, {"w.fr", "type", "chemin", "210"}, "wais://w.fr:210/type/chemin"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(AssembleAction(c.protocol, c.parts), c.action) << c.protocol;
}

TEST(ChoiceList, LimitsExclusiveChecksAndMoves)
{
    ChoiceList radios(3, true);
    EXPECT_TRUE(radios.add(QStringLiteral("a"), true));
    EXPECT_TRUE(radios.add(QStringLiteral("b"), true));
    EXPECT_TRUE(radios.add(QStringLiteral("c")));
    EXPECT_FALSE(radios.add(QStringLiteral("d")));
    EXPECT_EQ(radios.values(), (QList<ChoiceValue>{{"a", false}, {"b", true}, {"c", false}}));
    EXPECT_EQ(radios.moveUp(1), 0);
    EXPECT_EQ(radios.moveUp(0), 0);
    EXPECT_EQ(radios.moveDown(2), 2);
    radios.setCaption(0, QStringLiteral("B"));
    radios.remove(5);
    radios.remove(1);
    EXPECT_EQ(radios.values(), (QList<ChoiceValue>{{"B", true}, {"c", false}}));

    ChoiceList boxes(MaxGroupValues);
    for (int i = 0; i < MaxGroupValues; ++i)
        ASSERT_TRUE(boxes.add(QString::number(i), true));
    EXPECT_FALSE(boxes.add(QStringLiteral("41")));
    EXPECT_TRUE(boxes.values().constLast().checked && boxes.values().constFirst().checked);
}

} // namespace
