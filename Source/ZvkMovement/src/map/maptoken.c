/* Tokens and numbers of course map text. Numbers follow the "C" locale's
 * grammar whatever locale the host process runs in: a host with a decimal
 * comma must read the same courses, bit for bit. */
#include <locale.h>
#include <math.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "map/maptoken.h"

void zvk_token_init(zvk_token_reader *reader, const char *text)
{
    memset(reader, 0, sizeof *reader);
    reader->text = (const unsigned char *)(text ? text : "");
    reader->size = strlen((const char *)reader->text);
    reader->hash = ZVK_TEXT_HASH_START;
}

/* Hashes the bytes up to p that no earlier token passed over. */
static void hash_through(zvk_token_reader *reader, size_t p)
{
    uint32_t hash = reader->hash;
    const unsigned char *t = reader->text;
    size_t i = reader->hashed_to;
    for (; i + 4 <= p; i += 4) {
        hash = zvk_text_hash_byte(hash, t[i]);
        hash = zvk_text_hash_byte(hash, t[i + 1]);
        hash = zvk_text_hash_byte(hash, t[i + 2]);
        hash = zvk_text_hash_byte(hash, t[i + 3]);
    }
    for (; i < p; i++)
        hash = zvk_text_hash_byte(hash, t[i]);
    reader->hash = hash;
    if (p > reader->hashed_to)
        reader->hashed_to = p;
}

uint32_t zvk_token_text_hash(zvk_token_reader *reader)
{
    size_t end = reader->hashed_to;
    while (reader->text[end])
        end++;
    hash_through(reader, end);
    return reader->hash;
}

enum { TOKEN_SPACE = 1, TOKEN_SINGLE = 2, TOKEN_END = 4 };

/* Character classes: white space is exactly space, tab, LF and CR. */
static const unsigned char token_class[256] = {
    [0] = TOKEN_END,
    [' '] = TOKEN_SPACE, ['\t'] = TOKEN_SPACE, ['\n'] = TOKEN_SPACE, ['\r'] = TOKEN_SPACE,
    ['('] = TOKEN_SINGLE, [')'] = TOKEN_SINGLE, ['['] = TOKEN_SINGLE, [']'] = TOKEN_SINGLE,
    ['{'] = TOKEN_SINGLE, ['}'] = TOKEN_SINGLE,
};

/* The length (at most max) of the bare token at p: the bytes before the
 * first one of token_class. Sixteen bytes at a time where the text holds
 * them: the lanes flag every byte up to a space and the six brackets (more
 * than the class, as other control bytes belong to tokens) and the table
 * judges the flagged ones. */
static int32_t bare_length(const zvk_token_reader *reader, size_t p, int32_t max)
{
    const unsigned char *t = reader->text + p;
    int32_t n = 0;
#if defined(__SSE2__) && defined(__GNUC__)
    const size_t room = reader->size + 1 - p; /* bytes readable from p, the NUL included */
    const __m128i space = _mm_set1_epi8(' '), fold = _mm_set1_epi8(0x20), one = _mm_set1_epi8(1);
    const __m128i open_brace = _mm_set1_epi8('{'), close_brace = _mm_set1_epi8('}'), paren = _mm_set1_epi8(')');
    while (n < max && (size_t)n + 16 <= room) {
        const __m128i b = _mm_loadu_si128((const __m128i *)(t + n));
        const __m128i low = _mm_cmpeq_epi8(_mm_max_epu8(b, space), space);
        const __m128i folded = _mm_or_si128(b, fold); /* '[' and ']' read as '{' and '}' */
        const __m128i brace = _mm_or_si128(_mm_cmpeq_epi8(folded, open_brace), _mm_cmpeq_epi8(folded, close_brace));
        const __m128i round = _mm_cmpeq_epi8(_mm_or_si128(b, one), paren); /* '(' and ')' */
        unsigned flagged = (unsigned)_mm_movemask_epi8(_mm_or_si128(low, _mm_or_si128(brace, round)));
        for (; flagged; flagged &= flagged - 1) {
            const int32_t at = n + __builtin_ctz(flagged);
            if (at >= max)
                return max;
            if (token_class[t[at]])
                return at;
        }
        n += 16;
    }
#endif
    while (n < max && !token_class[t[n]])
        n++;
    return n < max ? n : max;
}

/* Finds the next token where it lies, as zvk_token_next reads it: its
 * first byte and length in the text (inside the quotes of a quoted one);
 * 0 at the end of the text. */
static int token_span(zvk_token_reader *reader, size_t *start, int32_t *length)
{
    const unsigned char *t = reader->text;
    size_t p = reader->pos;
    int32_t n = 0;

    reader->quoted = 0;
    for (;;) {
        unsigned char c = t[p];
        if (token_class[c] & TOKEN_SPACE) {
            p++;
        } else if (c == '/' && t[p + 1] == '/') {
            p += 2;
            while (t[p] && t[p] != '\n')
                p++;
        } else {
            break;
        }
    }
    reader->token_start = p;
    if (!t[p]) {
        hash_through(reader, p);
        reader->pos = p;
        reader->length = 0;
        *start = p;
        *length = 0;
        return 0;
    }
    if (t[p] == '"') {
        p++;
        *start = p;
        while (t[p + (size_t)n] && t[p + (size_t)n] != '"' && n < ZVK_TOKEN_SIZE - 1)
            n++;
        p += (size_t)n;
        /* A string of exactly the maximum length still ends at its quote. */
        if (t[p] == '"')
            p++;
        reader->quoted = 1;
    } else {
        *start = p;
        if (token_class[t[p]] & TOKEN_SINGLE)
            n = 1;
        else
            n = bare_length(reader, p, ZVK_TOKEN_SIZE - 1);
        p += (size_t)n;
    }
    hash_through(reader, p);
    reader->length = n;
    reader->pos = p;
    *length = n;
    return 1;
}

/* White space skipped and hashed from the reader's position, when the
 * bytes there are not hashed yet (a token put back is hashed already). The
 * position of the next token's first byte, with the hash up to it; 0 when
 * the reader was put back, which the full path then reads. */
static int skip_space(const zvk_token_reader *reader, size_t *at, uint32_t *hash)
{
    if (reader->hashed_to != reader->pos)
        return 0;
    const unsigned char *t = reader->text;
    size_t p = reader->pos;
    uint32_t h = reader->hash;
    while (token_class[t[p]] & TOKEN_SPACE)
        h = zvk_text_hash_byte(h, t[p++]);
    *at = p;
    *hash = h;
    return 1;
}

/* Takes the bare token [start, end) as read, its bytes hashed into hash. */
static void take_token(zvk_token_reader *reader, size_t start, size_t end, uint32_t hash)
{
    reader->quoted = 0;
    reader->token_start = start;
    reader->length = (int32_t)(end - start);
    reader->pos = end;
    reader->hash = hash;
    reader->hashed_to = end;
}

int zvk_token_next(zvk_token_reader *reader)
{
    size_t start;
    int32_t n;
    int found = token_span(reader, &start, &n);
    memcpy(reader->token, reader->text + start, (size_t)n);
    reader->token[n] = 0;
    return found;
}

int zvk_token_next_into(zvk_token_reader *reader, char *out, size_t size)
{
    if (!zvk_token_skip(reader)) {
        out[0] = 0;
        return 0;
    }
    size_t n = (size_t)reader->length;
    if (n > size - 1)
        n = size - 1;
    memcpy(out, reader->text + reader->token_start + (size_t)reader->quoted, n);
    out[n] = 0;
    return 1;
}

int zvk_token_peek(const zvk_token_reader *reader)
{
    size_t start;
    uint32_t h;
    if (!skip_space(reader, &start, &h))
        return -1;
    const unsigned char first = reader->text[start];
    return first == '"' || first == '/' ? -1 : first;
}

int zvk_token_skip(zvk_token_reader *reader)
{
    size_t start;
    uint32_t h;
    if (skip_space(reader, &start, &h)) {
        /* A bare token is passed over and hashed in one loop; quotes and
         * comments take the full path. */
        const unsigned char *t = reader->text;
        const unsigned char first = t[start];
        if (first && first != '"' && first != '/') {
            size_t p = start;
            if (token_class[first] & TOKEN_SINGLE) {
                h = zvk_text_hash_byte(h, t[p++]);
            } else {
                while (!token_class[t[p]] && p - start < ZVK_TOKEN_SIZE - 1)
                    h = zvk_text_hash_byte(h, t[p++]);
            }
            take_token(reader, start, p, h);
            return 1;
        }
    }
    int32_t n;
    return token_span(reader, &start, &n);
}

int zvk_token_expect(zvk_token_reader *reader, char c)
{
    size_t start;
    uint32_t h;
    if (skip_space(reader, &start, &h) && reader->text[start] == (unsigned char)c) {
        take_token(reader, start, start + 1, zvk_text_hash_byte(h, (unsigned char)c));
        reader->token[0] = c;
        reader->token[1] = 0;
        return 1;
    }
    return zvk_token_next(reader) && reader->length == 1 && reader->token[0] == c;
}

int zvk_token_take_if(zvk_token_reader *reader, char c)
{
    size_t start;
    uint32_t h;
    if (skip_space(reader, &start, &h)) {
        const unsigned char first = reader->text[start];
        if (first == (unsigned char)c) {
            take_token(reader, start, start + 1, zvk_text_hash_byte(h, first));
            return 1;
        }
        /* Any other bare token (or the end) is not the bracket. */
        if (first != '"' && first != '/')
            return 0;
    }
    int32_t n;
    if (token_span(reader, &start, &n) && n == 1 && reader->text[start] == (unsigned char)c)
        return 1;
    zvk_token_unread(reader);
    return 0;
}

int zvk_token_starts_side_or_end(const zvk_token_reader *reader)
{
    /* The token's first byte: after the quote of a quoted one. */
    const unsigned char first = reader->length > 0 ? reader->text[reader->token_start + (size_t)reader->quoted] : 0;
    return (reader->length == 1 && first == '(') || first == '}';
}

void zvk_token_unread(zvk_token_reader *reader)
{
    reader->pos = reader->token_start;
}

void zvk_token_skip_block(zvk_token_reader *reader)
{
    int32_t depth = 0;
    while (zvk_token_skip(reader)) {
        if (reader->quoted || reader->length != 1)
            continue;
        const unsigned char c = reader->text[reader->token_start];
        if (c == '{') {
            depth++;
        } else if (c == '}') {
            if (depth <= 1)
                return;
            depth--;
        }
    }
}

/* ------------------------------------------------------------------ numbers */

static int number_space(unsigned char c)
{
    return c == ' ' || (c >= '\t' && c <= '\r');
}

static int number_digit(unsigned char c)
{
    return c >= '0' && c <= '9';
}

static int number_hex_digit(unsigned char c)
{
    return number_digit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

static int number_lower(unsigned char c)
{
    return (c >= 'A' && c <= 'Z') ? c + ('a' - 'A') : c;
}

static int number_word(const unsigned char *s, const char *word)
{
    for (; *word; s++, word++)
        if (number_lower(*s) != (unsigned char)*word)
            return 0;
    return 1;
}

/* Exact powers of ten: a product or quotient of one with an integer below
 * 2^53 is the correctly rounded value, the same bits strtod gives. */
static const double number_tens[23] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                       1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                       1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

/* Hands a C-locale number of len bytes to strtod with its '.' spelled as the
 * process locale spells it. */
static double number_strtod(const unsigned char *s, size_t len)
{
    const char *point = localeconv()->decimal_point;
    size_t point_len = (point && point[0]) ? strlen(point) : 1;
    char local[640];
    char *copy = local;
    size_t need = len * point_len + 1, o = 0;
    double value;

    if (need > sizeof local) {
        copy = malloc(need);
        if (!copy) {
            fprintf(stderr, "zvk: out of memory converting a number of %u bytes\n", (unsigned)len);
            abort();
        }
    }
    for (size_t i = 0; i < len; i++) {
        if (s[i] == '.' && point && point[0]) {
            memcpy(copy + o, point, point_len);
            o += point_len;
        } else {
            copy[o++] = (char)s[i];
        }
    }
    copy[o] = 0;
    value = strtod(copy, NULL);
    if (copy != local)
        free(copy);
    return value;
}

double zvk_number_parse(const char *text, const char **end)
{
    const unsigned char *s = (const unsigned char *)text;
    const unsigned char *start, *q;
    int negative = 0;

    if (end)
        *end = text;
    while (number_space(*s))
        s++;
    start = s;
    if (*s == '+' || *s == '-')
        negative = *s++ == '-';
    q = s;

    if (q[0] == '0' && (q[1] == 'x' || q[1] == 'X') &&
        (number_hex_digit(q[2]) || (q[2] == '.' && number_hex_digit(q[3])))) {
        q += 2;
        while (number_hex_digit(*q))
            q++;
        if (*q == '.') {
            q++;
            while (number_hex_digit(*q))
                q++;
        }
        if ((*q == 'p' || *q == 'P') &&
            (number_digit(q[1]) || ((q[1] == '+' || q[1] == '-') && number_digit(q[2])))) {
            q += 2;
            while (number_digit(*q))
                q++;
        }
        if (end)
            *end = (const char *)q;
        return number_strtod(start, (size_t)(q - start));
    }

    if (number_digit(*q) || (*q == '.' && number_digit(q[1]))) {
        uint64_t mantissa = 0;
        int significant = 0, scale = 0, exact = 1;
        long exponent = 0;
        while (number_digit(*q)) {
            if (significant || *q != '0') {
                if (significant < 19)
                    mantissa = mantissa * 10 + (uint64_t)(*q - '0');
                else if (*q != '0')
                    exact = 0;
                else
                    scale++;
                significant++;
            }
            q++;
        }
        if (*q == '.') {
            q++;
            while (number_digit(*q)) {
                if (significant || *q != '0') {
                    if (significant < 19) {
                        mantissa = mantissa * 10 + (uint64_t)(*q - '0');
                        scale--;
                    } else if (*q != '0') {
                        exact = 0;
                    }
                    significant++;
                } else {
                    scale--;
                }
                q++;
            }
        }
        if ((*q == 'e' || *q == 'E') &&
            (number_digit(q[1]) || ((q[1] == '+' || q[1] == '-') && number_digit(q[2])))) {
            int exp_negative = 0;
            q++;
            if (*q == '+' || *q == '-')
                exp_negative = *q++ == '-';
            while (number_digit(*q)) {
                if (exponent < 100000)
                    exponent = exponent * 10 + (*q - '0');
                q++;
            }
            if (exp_negative)
                exponent = -exponent;
        }
        if (end)
            *end = (const char *)q;
        if (exact && mantissa == 0)
            return negative ? -0.0 : 0.0;
        exponent += scale;
        if (exact && mantissa < ((uint64_t)1 << 53) && exponent >= -22 && exponent <= 22) {
            double value = (double)mantissa;
            value = exponent < 0 ? value / number_tens[-exponent] : value * number_tens[exponent];
            return negative ? -value : value;
        }
        return number_strtod(start, (size_t)(q - start));
    }

    if (number_word(q, "inf")) {
        q += number_word(q, "infinity") ? 8 : 3;
        if (end)
            *end = (const char *)q;
        return negative ? -HUGE_VAL : HUGE_VAL;
    }
    if (number_word(q, "nan")) {
        q += 3;
        if (*q == '(') {
            const unsigned char *r = q + 1;
            while (number_digit(*r) || (number_lower(*r) >= 'a' && number_lower(*r) <= 'z') || *r == '_')
                r++;
            if (*r == ')')
                q = r + 1;
        }
        if (end)
            *end = (const char *)q;
        return negative ? -NAN : NAN;
    }
    return 0.0;
}

int zvk_number_scan(const char *text, double *out, int max)
{
    const char *s = text;
    int count = 0;
    while (count < max) {
        const char *end;
        double value = zvk_number_parse(s, &end);
        if (end == s)
            break;
        out[count++] = value;
        s = end;
    }
    return count;
}

static int number_usable(double value)
{
    return isfinite(value) && fabs(value) <= 1e30;
}

int zvk_token_value(const zvk_token_reader *reader, double *out)
{
    double value = zvk_number_parse(reader->token, NULL);
    *out = value;
    return number_usable(value);
}

/* A place in the text and the hash of every byte before it, held in
 * locals while a run of bare tokens is read in one go and handed back to
 * the reader (take_token) only when the whole run was read. */
typedef struct text_cursor {
    const unsigned char *t;
    size_t p;
    uint32_t h;
} text_cursor;

static inline void cursor_skip_space(text_cursor *c)
{
    /* Tokens are mostly one space apart: that space is taken without the
     * class table. */
    if (c->t[c->p] == ' ') {
        c->h = zvk_text_hash_byte(c->h, ' ');
        c->p++;
    }
    while (token_class[c->t[c->p]] & TOKEN_SPACE) {
        c->h = zvk_text_hash_byte(c->h, c->t[c->p]);
        c->p++;
    }
}

static inline int cursor_take(text_cursor *c, unsigned char byte)
{
    if (c->t[c->p] != byte)
        return 0;
    c->h = zvk_text_hash_byte(c->h, byte);
    c->p++;
    return 1;
}

/* Reads a token at the cursor that is all a plain decimal of at most 15
 * digits, [+-]digits[.digits], in one pass that hashes its bytes too: exact
 * digits over an exact power of ten, the one rounding strtod makes. 0, the
 * cursor left anywhere, for any other token, which takes the full path. */
static inline int cursor_decimal(text_cursor *c, double *out)
{
    const unsigned char *t = c->t;
    size_t p = c->p;
    uint32_t h = c->h;
    int negative = 0;
    if (t[p] == '-' || t[p] == '+') {
        negative = t[p] == '-';
        h = zvk_text_hash_byte(h, t[p++]);
    }
    uint64_t mantissa = 0;
    const size_t whole = p;
    for (unsigned digit; (digit = (unsigned)t[p] - '0') < 10; p++) {
        mantissa = mantissa * 10 + digit;
        h = zvk_text_hash_byte(h, t[p]);
    }
    size_t digits = p - whole, fraction = 0;
    if (t[p] == '.') {
        h = zvk_text_hash_byte(h, t[p++]);
        const size_t first = p;
        for (unsigned digit; (digit = (unsigned)t[p] - '0') < 10; p++) {
            mantissa = mantissa * 10 + digit;
            h = zvk_text_hash_byte(h, t[p]);
        }
        fraction = p - first;
        digits += fraction;
    }
    /* The token must end with the number: at white space, a bracket or the
     * end of the text. */
    if (digits == 0 || digits > 15 || !token_class[t[p]])
        return 0;
    c->p = p;
    c->h = h;
    /* At most fifteen digits: below 2^53, so the signed conversion is exact
     * and spares the unsigned one its test of the top bit. */
    const double value = (double)(int64_t)mantissa / number_tens[fraction];
    *out = negative ? -value : value;
    return 1;
}

static int plain_decimal(zvk_token_reader *reader, double *out)
{
    size_t start;
    uint32_t h;
    if (!skip_space(reader, &start, &h))
        return 0;
    text_cursor c = {reader->text, start, h};
    if (!cursor_decimal(&c, out))
        return 0;
    take_token(reader, start, c.p, c.h);
    return 1;
}

/* "( a b c )" of plain decimals within limit at the cursor, into v; 0, the
 * cursor left anywhere, for anything else. *close gets where the ")" lies. */
static inline __attribute__((always_inline)) int cursor_triple(text_cursor *c, float v[3], double limit,
                                                               size_t *close)
{
    cursor_skip_space(c);
    if (!cursor_take(c, '('))
        return 0;
    for (int i = 0; i < 3; i++) {
        double value;
        cursor_skip_space(c);
        if (!cursor_decimal(c, &value) || fabs(value) > limit)
            return 0;
        v[i] = (float)value;
    }
    cursor_skip_space(c);
    *close = c->p;
    return cursor_take(c, ')');
}

/* "( a b c )" of plain decimals within limit, read in one pass; 0, with the
 * reader as it was, for anything else. */
static int plain_triple(zvk_token_reader *reader, float out[3], double limit)
{
    if (reader->hashed_to != reader->pos)
        return 0;
    text_cursor c = {reader->text, reader->pos, reader->hash};
    float v[3];
    size_t close;
    if (!cursor_triple(&c, v, limit, &close))
        return 0;
    take_token(reader, close, c.p, c.h);
    for (int i = 0; i < 3; i++)
        out[i] = v[i];
    return 1;
}

int zvk_token_number(zvk_token_reader *reader, double *out)
{
    /* Fifteen digits stay far below the limit. */
    if (plain_decimal(reader, out))
        return 1;
    size_t start;
    int32_t n;
    if (!token_span(reader, &start, &n)) {
        reader->token[0] = 0;
        *out = 0.0;
        return 0;
    }

    /* Parsed where it lies: the number ends before the token does, as no
     * byte that ends a token continues a number. Only a number running on
     * past a token cut at its longest (or a NaN's payload) is parsed again
     * from the token's copy. */
    const char *at = (const char *)reader->text + start, *end;
    double value = zvk_number_parse(at, &end);
    if (end - at > n) {
        memcpy(reader->token, at, (size_t)n);
        reader->token[n] = 0;
        value = zvk_number_parse(reader->token, NULL);
    }
    *out = value;
    return number_usable(value);
}

/* Whether the next token is the one byte c (a bracket), read where it lies. */
static int next_is(zvk_token_reader *reader, char c)
{
    size_t start;
    uint32_t h;
    if (skip_space(reader, &start, &h) && reader->text[start] == (unsigned char)c) {
        take_token(reader, start, start + 1, zvk_text_hash_byte(h, (unsigned char)c));
        return 1;
    }
    int32_t n;
    return token_span(reader, &start, &n) && n == 1 && reader->text[start] == (unsigned char)c;
}

/* Reads count plain decimals in a row in one pass; 0, with the reader as
 * it was, when any is not one. */
static int plain_numbers(zvk_token_reader *reader, float *out, int count)
{
    if (reader->hashed_to != reader->pos || count < 1)
        return 0;
    text_cursor c = {reader->text, reader->pos, reader->hash};
    size_t start = c.p;
    for (int i = 0; i < count; i++) {
        double value;
        cursor_skip_space(&c);
        start = c.p;
        if (!cursor_decimal(&c, &value))
            return 0;
        out[i] = (float)value;
    }
    take_token(reader, start, c.p, c.h);
    return 1;
}

int zvk_token_numbers(zvk_token_reader *reader, float *out, int count)
{
    float values[8];
    if (count <= 8 && plain_numbers(reader, values, count)) {
        for (int i = 0; i < count; i++)
            out[i] = values[i];
        return 1;
    }
    for (int i = 0; i < count; i++) {
        double value;
        if (!zvk_token_number(reader, &value))
            return 0;
        out[i] = (float)value;
    }
    return 1;
}

/* The last bare token a run passed over: where it lies and the hash up to
 * its end. */
typedef struct bare_run_end {
    size_t start, end;
    uint32_t hash;
} bare_run_end;

/* Passes the cursor over the bare tokens up to the next "(", "}", quote,
 * slash or the end of the text, and the white space before that byte.
 * *last is left as it is when there is no bare token. The byte the run
 * stops at. */
static inline unsigned char cursor_bare_run(text_cursor *c, bare_run_end *last)
{
    const unsigned char *t = c->t;
    size_t p = c->p;
    uint32_t h = c->h;
    for (;;) {
        while (token_class[t[p]] & TOKEN_SPACE)
            h = zvk_text_hash_byte(h, t[p++]);
        const unsigned char first = t[p];
        if (!first || first == '(' || first == '}' || first == '"' || first == '/') {
            c->p = p;
            c->h = h;
            return first;
        }
        const size_t start = p;
        if (token_class[first] & TOKEN_SINGLE) {
            h = zvk_text_hash_byte(h, t[p++]);
        } else {
            while (!token_class[t[p]] && p - start < ZVK_TOKEN_SIZE - 1)
                h = zvk_text_hash_byte(h, t[p++]);
        }
        last->start = start;
        last->end = p;
        last->hash = h;
    }
}

void zvk_token_skip_bare_run(zvk_token_reader *reader)
{
    if (reader->hashed_to != reader->pos)
        return;
    text_cursor c = {reader->text, reader->pos, reader->hash};
    bare_run_end last = {reader->pos, reader->pos, reader->hash};
    cursor_bare_run(&c, &last);
    if (last.end != reader->pos)
        take_token(reader, last.start, last.end, last.hash);
}

int zvk_token_triple(zvk_token_reader *reader, float out[3], double limit)
{
    if (plain_triple(reader, out, limit))
        return 1;
    if (!next_is(reader, '('))
        return 0;
    for (int i = 0; i < 3; i++) {
        double value;
        if (!zvk_token_number(reader, &value) || fabs(value) > limit)
            return 0;
        out[i] = (float)value;
    }
    return next_is(reader, ')');
}

/* How far from the origin a side's point may lie. */
static const double point_limit = 1000000.0;

int zvk_token_point(zvk_token_reader *reader, float out[3])
{
    return zvk_token_triple(reader, out, point_limit);
}

/* A side's three points at the cursor, each within the point limit; 0,
 * the cursor left anywhere, for anything else. */
static inline __attribute__((always_inline)) int cursor_points(text_cursor *c, float p[3][3])
{
    size_t close;
    for (int i = 0; i < 3; i++)
        if (!cursor_triple(c, p[i], point_limit, &close))
            return 0;
    return 1;
}

/* The shader of a plain side at the cursor: a bare token that no bracket
 * begins and no length cuts (a "[" would begin the other texture form).
 * 0, the cursor left anywhere, for any other. */
static inline __attribute__((always_inline)) int cursor_shader(text_cursor *c, size_t *start, size_t *end)
{
    cursor_skip_space(c);
    const unsigned char *t = c->t;
    const size_t name_start = c->p;
    if (!t[name_start] || t[name_start] == '"' || t[name_start] == '/' || token_class[t[name_start]])
        return 0;
    while (!token_class[t[c->p]] && c->p - name_start < ZVK_TOKEN_SIZE - 1)
        c->h = zvk_text_hash_byte(c->h, t[c->p++]);
    if (c->p - name_start >= ZVK_TOKEN_SIZE - 1)
        return 0;
    *start = name_start;
    *end = c->p;
    return 1;
}

/* The end of a plain side: the flags after its last number (last) passed
 * over as zvk_token_skip_bare_run passes over them, the reader left on the
 * last of them and the shader [name_start, name_end) copied into name. 0,
 * with the reader and name untouched, where a quote or a comment among the
 * flags takes the full path. */
static inline __attribute__((always_inline)) int plain_side_end(zvk_token_reader *reader, text_cursor *c,
                                                                bare_run_end *last, size_t name_start, size_t name_end,
                                                                char *name, size_t name_size)
{
    const unsigned char stop = cursor_bare_run(c, last);
    if (stop == '"' || stop == '/')
        return 0;
    take_token(reader, last->start, last->end, last->hash);
    const unsigned char *t = c->t;
    size_t n = name_end - name_start;
    if (n > name_size - 1)
        n = name_size - 1;
#if defined(__SSE2__)
    /* In whole sixteen-byte stores: the word compares of the name that
     * follow then read what one store wrote, which the processor hands
     * on at once, where a load over the ends of several smaller stores
     * waits for them to reach the cache. */
    if (name_size % 16 == 0 && reader->size + 1 >= name_start + (n / 16 + 1) * 16) {
        const __m128i lane = _mm_setr_epi8(0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15);
        for (size_t b = 0; b <= n; b += 16) {
            const __m128i bytes = _mm_loadu_si128((const __m128i *)(t + name_start + b));
            const __m128i keep = _mm_cmpgt_epi8(_mm_set1_epi8((char)(n - b)), lane);
            _mm_storeu_si128((__m128i *)(name + b), _mm_and_si128(bytes, keep));
        }
    } else
#endif
    {
        memcpy(name, t + name_start, n);
        name[n] = 0;
    }
    return 1;
}

int zvk_token_plain_side(zvk_token_reader *reader, float points[3][3], char *name, size_t name_size,
                         float texture[5])
{
    if (reader->hashed_to != reader->pos)
        return 0;
    text_cursor c = {reader->text, reader->pos, reader->hash};
    float p[3][3], v[5];
    size_t name_start, name_end;
    if (!cursor_points(&c, p))
        return 0;
    if (!cursor_shader(&c, &name_start, &name_end))
        return 0;
    bare_run_end last = {0, 0, 0};
    for (int i = 0; i < 5; i++) {
        double value;
        cursor_skip_space(&c);
        last.start = c.p;
        if (!cursor_decimal(&c, &value))
            return 0;
        v[i] = (float)value;
    }
    last.end = c.p;
    last.hash = c.h;
    if (!plain_side_end(reader, &c, &last, name_start, name_end, name, name_size))
        return 0;
    memcpy(points, p, sizeof p);
    memcpy(texture, v, sizeof v);
    return 1;
}

int zvk_token_plain_matrix_side(zvk_token_reader *reader, float points[3][3], float matrix[2][3], char *name,
                                size_t name_size)
{
    if (reader->hashed_to != reader->pos)
        return 0;
    text_cursor c = {reader->text, reader->pos, reader->hash};
    float p[3][3], m[2][3];
    size_t close, name_start, name_end;
    if (!cursor_points(&c, p))
        return 0;
    cursor_skip_space(&c);
    if (!cursor_take(&c, '('))
        return 0;
    for (int row = 0; row < 2; row++)
        if (!cursor_triple(&c, m[row], HUGE_VAL, &close))
            return 0;
    cursor_skip_space(&c);
    if (!cursor_take(&c, ')'))
        return 0;
    /* No texture numbers follow the shader: it is the last token read
     * before the flags. */
    bare_run_end last = {0, 0, 0};
    if (!cursor_shader(&c, &name_start, &name_end))
        return 0;
    last.start = name_start;
    last.end = name_end;
    last.hash = c.h;
    if (!plain_side_end(reader, &c, &last, name_start, name_end, name, name_size))
        return 0;
    /* The bracket closing the matrix was the last token copied whole. */
    reader->token[0] = ')';
    reader->token[1] = 0;
    memcpy(points, p, sizeof p);
    memcpy(matrix, m, sizeof m);
    return 1;
}
