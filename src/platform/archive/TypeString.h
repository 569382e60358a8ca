#pragma once
// Walking the type strings of groups ("i", "ffff", "{CGSize=dd}", "[6c]").
namespace tav {

// Moves `t` past one type element. false when the type string is malformed or nested too deep.
inline bool skipTypeElement(const char*& t, const char* end, int depth = 0)
{
    if (t >= end || depth > 32)
        return false;
    const char c = *t++;
    if (c == '{' || c == '(') {
        const char close = c == '{' ? '}' : ')';
        const char* p = t;
        while (p < end && *p != '=' && *p != close)
            ++p;
        if (p < end && *p == '=')
            t = p + 1;
        while (t < end && *t != close)
            if (!skipTypeElement(t, end, depth + 1))
                return false;
        if (t >= end)
            return false;
        ++t;
        return true;
    }
    if (c == '[') {
        while (t < end && *t >= '0' && *t <= '9')
            ++t;
        if (!skipTypeElement(t, end, depth + 1) || t >= end || *t != ']')
            return false;
        ++t;
        return true;
    }
    return true;
}

} // namespace tav
