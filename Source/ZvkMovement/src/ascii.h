/* Letter case of ASCII text only: names in course files and rules are ASCII,
 * and the process locale must never change how they compare. */
#ifndef ZVK_ASCII_H
#define ZVK_ASCII_H

static inline unsigned char zvk_ascii_lower(unsigned char c)
{
    return c >= 'A' && c <= 'Z' ? (unsigned char)(c - 'A' + 'a') : c;
}

static inline int zvk_ascii_equal_nocase(const char *a, const char *b)
{
    for (;; a++, b++) {
        unsigned char x = zvk_ascii_lower((unsigned char)*a), y = zvk_ascii_lower((unsigned char)*b);
        if (x != y)
            return 0;
        if (!x)
            return 1;
    }
}

#endif
