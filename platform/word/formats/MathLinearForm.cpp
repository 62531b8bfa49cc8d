/*
 * Walks an Office Math element tree recursively and writes it as one line of linear text.
 * LinearWriter::of picks a builder by element name and falls back to reading an element's children
 * in order. sequence joins child pieces through Linear::append, which adds a space when the piece
 * before ends in a script, fraction or root that the next piece would seem to continue. Arguments
 * go through operand, which brackets them unless OneOperand finds they read as one. Nothing is
 * kept between calls, because MathLinearForm builds a fresh writer each time.
 */
#include "platform/word/formats/MathLinearForm.h"

#include "platform/word/formats/XmlPart.h"

#include <QStringList>

#include <cstring>
#include <functional>

namespace word::formats {

namespace {

// Compares the qualified name exactly, so elements match only under the literal "m:" or "w:"
// prefix.
bool Is(pugi::xml_node node, const char* name) { return std::strcmp(node.name(), name) == 0; }

// Text written so far, and whether it ends in a script, fraction or root whose last operand a
// following letter, digit or bracket would seem to continue (x^2 y, not x^2y).
struct Linear {
    QString text;
    bool open = false;

    void append(const Linear& next)
    {
        const QChar first = next.text.isEmpty() ? QChar() : next.text.front();
        // "x^2" followed by "y" gives "x^2 y", while followed by "+" it gives "x^2+". An empty
        // next piece has a null first character, which adds no space.
        if (open && (first.isLetterOrNumber() || QStringLiteral("([{").contains(first)))
            text += u' ';
        text += next.text;
        // An empty piece keeps the open state, so the next real piece still gets its space.
        open = next.open || (open && next.text.isEmpty());
    }
};

// A character property of the element (m:chr, m:begChr ...): its m:val, "" when set empty, or the
// fallback when not set.
QString Property(pugi::xml_node element, const char* properties, const char* name, const QString& fallback)
{
    const pugi::xml_node property = element.child(properties).child(name);
    // A property element without m:val reads as "", which is the "set empty" case.
    return property ? xml::Str(property.attribute("m:val").value()) : fallback;
}

bool Hidden(pugi::xml_node element, const char* properties, const char* name)
{
    // An absent property reads as "0", so the part is shown.
    const QString value = Property(element, properties, name, QStringLiteral("0"));
    return value == QLatin1String("1") || value == QLatin1String("on") || value == QLatin1String("true");
}

// Whether the text reads as one operand without brackets: letters and digits alone, or one
// bracketed group.
bool OneOperand(const QString& text)
{
    // Any single character counts, even an operator such as "+".
    if (text.size() == 1)
        return true;
    // Empty text fails this test but gets through the bracket loop with depth 0 and returns true,
    // so empty arguments are never bracketed.
    bool word = !text.isEmpty();
    for (const QChar c : text)
        word = word && (c.isLetterOrNumber() || c.isMark() || c == u'.');
    if (word)
        return true;
    static const QString opening = QStringLiteral("([{"), closing = QStringLiteral(")]}");
    int depth = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        depth += opening.contains(text[i]) ? 1 : closing.contains(text[i]) ? -1 : 0;
        // Fails as soon as the depth falls to 0 before the final closing bracket: "a+b" fails at
        // 'a', "(a)+(b)" fails after the first ")", and "(a+b)" passes.
        if (depth <= 0 && (i + 1 < text.size() || !closing.contains(text[i])))
            return false;
    }
    return depth == 0;
}

class LinearWriter {
public:
    Linear of(pugi::xml_node node)
    {
        // Plain runs never leave the text open.
        if (Is(node, "m:r") || Is(node, "w:r"))
            return {runText(node)};
        if (Is(node, "m:f"))
            return fraction(node);
        if (Is(node, "m:sSup") || Is(node, "m:sSub") || Is(node, "m:sSubSup"))
            return scripts(node);
        // Prescripts come before the base: "_" sub, "^" sup, a space and then the base.
        if (Is(node, "m:sPre"))
            return {QStringLiteral("_") + operand(node.child("m:sub")) + u'^' + operand(node.child("m:sup")) + u' ' +
                    sequence(node.child("m:e")).text};
        if (Is(node, "m:nary"))
            return nary(node);
        if (Is(node, "m:d"))
            return delimited(node);
        if (Is(node, "m:rad"))
            return root(node);
        // Matrix cells are joined by "&" and rows by "@".
        if (Is(node, "m:m"))
            return {QStringLiteral("■(") + rows(node, "m:mr", u'@') + u')'};
        if (Is(node, "m:eqArr"))
            return {QStringLiteral("█(") + joined(node, "m:e", u'@') + u')'};
        if (Is(node, "m:acc"))
            return accent(node);
        // The position defaults to bottom. Only "top" picks the overbar.
        if (Is(node, "m:bar"))
            return {(Property(node, "m:barPr", "m:pos", QStringLiteral("bot")) == QLatin1String("top") ? u'¯' : u'▁') +
                        operand(node.child("m:e")),
                    true};
        if (Is(node, "m:groupChr"))
            return {Property(node, "m:groupChrPr", "m:chr", QStringLiteral("⏟")) + operand(node.child("m:e")), true};
        if (Is(node, "m:limLow") || Is(node, "m:limUpp"))
            return {operand(node.child("m:e")) + (Is(node, "m:limLow") ? u'_' : u'^') + operand(node.child("m:lim")),
                    true};
        if (Is(node, "m:func"))
            return function(node);
        // The equations of a paragraph are separated by a space.
        if (Is(node, "m:oMathPara"))
            return {joined(node, "m:oMath", u' ')};
        return sequence(node);  // m:oMath, m:e, a box, a phantom and what else holds pieces
    }

private:
    // Collects m:t and w:t text and descends into nested w:r runs; other children are ignored.
    static QString runText(pugi::xml_node run)
    {
        QString text;
        for (pugi::xml_node child : run.children())
            if (Is(child, "m:t") || Is(child, "w:t"))
                text += xml::Str(child.text().get());
            else if (Is(child, "w:r"))
                text += runText(child);
        return text;
    }

    // The pieces inside an element, one after the other; properties are not pieces.
    Linear sequence(pugi::xml_node node)
    {
        Linear linear;
        for (pugi::xml_node child : node.children()) {
            // Only element nodes count. Names longer than two characters that end in "Pr" (m:fPr,
            // w:rPr …) are property elements and are skipped.
            const size_t length = std::strlen(child.name());
            if (child.type() == pugi::node_element &&
                !(length > 2 && std::strcmp(child.name() + length - 2, "Pr") == 0))
                linear.append(of(child));
        }
        return linear;
    }

    // An argument of a fraction, script or root, in brackets unless it reads as one operand.
    QString operand(pugi::xml_node node)
    {
        const QString text = sequence(node).text;
        // A numerator "a" over a denominator "b+1" gives "a/(b+1)".
        return OneOperand(text) ? text : u'(' + text + u')';
    }

    QString joined(pugi::xml_node node, const char* name, QChar separator)
    {
        QStringList parts;
        for (pugi::xml_node part : node.children(name))
            parts.append(sequence(part).text);
        return parts.join(separator);
    }

    QString rows(pugi::xml_node matrix, const char* name, QChar separator)
    {
        QStringList parts;
        for (pugi::xml_node row : matrix.children(name))
            parts.append(joined(row, "m:e", u'&'));
        return parts.join(separator);
    }

    Linear fraction(pugi::xml_node f)
    {
        const QString type = Property(f, "m:fPr", "m:type", QStringLiteral("bar"));
        // The type defaults to "bar"; only "noBar" switches from "/" to "¦".
        return {operand(f.child("m:num")) + (type == QLatin1String("noBar") ? u'¦' : u'/') + operand(f.child("m:den")),
                true};
    }

    Linear scripts(pugi::xml_node s)
    {
        QString text = operand(s.child("m:e"));
        // The subscript is written before the superscript: x_i^2.
        if (s.child("m:sub"))
            text += u'_' + operand(s.child("m:sub"));
        if (s.child("m:sup"))
            text += u'^' + operand(s.child("m:sup"));
        return {text, true};
    }

    Linear nary(pugi::xml_node n)
    {
        // An unset m:chr gives the integral sign, while one set empty gives no operator sign.
        QString text = Property(n, "m:naryPr", "m:chr", QStringLiteral("∫"));
        // Hidden or empty limits are left out; empty operands stay empty because OneOperand does
        // not bracket them.
        if (const QString sub = operand(n.child("m:sub")); !Hidden(n, "m:naryPr", "m:subHide") && !sub.isEmpty())
            text += u'_' + sub;
        if (const QString sup = operand(n.child("m:sup")); !Hidden(n, "m:naryPr", "m:supHide") && !sup.isEmpty())
            text += u'^' + sup;
        const QString body = sequence(n.child("m:e")).text;
        // Not open: the body follows after a space instead.
        return {body.isEmpty() ? text : text + u' ' + body};
    }

    Linear delimited(pugi::xml_node d)
    {
        // With the defaults, parts "a" and "b" give "(a|b)".
        const QString separator = Property(d, "m:dPr", "m:sepChr", QStringLiteral("|"));
        QStringList parts;
        for (pugi::xml_node part : d.children("m:e"))
            parts.append(sequence(part).text);
        return {Property(d, "m:dPr", "m:begChr", QStringLiteral("(")) + parts.join(separator) +
                Property(d, "m:dPr", "m:endChr", QStringLiteral(")"))};
    }

    Linear root(pugi::xml_node r)
    {
        const QString degree = Hidden(r, "m:radPr", "m:degHide") ? QString() : sequence(r.child("m:deg")).text;
        // A hidden or empty degree, or "2", gives a plain square root; "3" and "4" use their own
        // root signs.
        if (degree.isEmpty() || degree == QLatin1String("2"))
            return {u'√' + operand(r.child("m:e")), true};
        if (degree == QLatin1String("3") || degree == QLatin1String("4"))
            return {(degree == QLatin1String("3") ? u'∛' : u'∜') + operand(r.child("m:e")), true};
        // Any other degree is written as "√(n&x)", with the base unbracketed. The result is not
        // open because it ends in ")".
        return {QStringLiteral("√(%1&%2)").arg(degree, sequence(r.child("m:e")).text)};
    }

    // A combining accent goes on a one-character base; a wider base is bracketed first.
    Linear accent(pugi::xml_node a)
    {
        const QString mark = Property(a, "m:accPr", "m:chr", QStringLiteral("\u0302"));
        const QString base = sequence(a.child("m:e")).text;
        // With the default combining circumflex, "x" gets the mark directly, while "ab" becomes
        // "(ab)" followed by the mark.
        return {(base.size() == 1 ? base : u'(' + base + u')') + mark};
    }

    Linear function(pugi::xml_node f)
    {
        const QString name = sequence(f.child("m:fName")).text;
        const QString argument = sequence(f.child("m:e")).text;
        // An argument starting with a bracket is joined directly, as in "sin(x)"; otherwise a
        // space goes between, as in "sin x".
        const bool bracketed = !argument.isEmpty() && QStringLiteral("([{").contains(argument.front());
        return {bracketed ? name + argument : name + u' ' + argument};
    }
};

}  // namespace

QString MathLinearForm(pugi::xml_node math) { return LinearWriter().of(math).text; }

}  // namespace word::formats
