/* Text output of the course writer. Numbers never go through the C
 * library's float formatting: its decimal point follows the process locale,
 * and a course must read the same wherever it was written. */
#include <stdarg.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "course/coursetext.h"

/* ------------------------------------------------------------- number text */

#define LIMB_BASE 1000000000u
#define LIMB_COUNT 16 /* 2^24 * 5^149 has 112 digits: 13 limbs */

/* The exact decimal digits of a finite, non-zero float's magnitude: value =
 * digits * 10^exponent10. Every float is a short exact decimal, so this is
 * done with a small base-10^9 integer. */
static int float_exact_digits(float value, char *digits, int *exponent10)
{
    /* The bits are split into mantissa and binary exponent so that value = mantissa * 2^exponent2
       holds exactly; the sign bit is ignored, since the caller writes the sign. */
    uint32_t bits;
    memcpy(&bits, &value, sizeof bits);
    uint32_t biased = (bits >> 23) & 0xffu;
    uint32_t mantissa = bits & 0x7fffffu;
    int exponent2;
    /* Subnormals have no hidden leading bit and share the exponent of the smallest normal floats.
       Normal ones get the bit added below. */
    if (biased == 0) {
        exponent2 = -149;
    } else {
        mantissa |= 0x800000u;
        exponent2 = (int)biased - 150;
    }
    /* Dropping factors of two keeps the digits short: 0.5 starts as 2^23 * 2^-24 and ends as 1 *
       2^-1, which gives the digit 5 with exponent10 -1. */
    while ((mantissa & 1u) == 0 && exponent2 < 0) {
        mantissa >>= 1;
        exponent2++;
    }

    uint32_t limbs[LIMB_COUNT] = {0};
    int used = 1;
    limbs[0] = mantissa % LIMB_BASE;
    if (mantissa >= LIMB_BASE) {
        limbs[1] = mantissa / LIMB_BASE;
        used = 2;
    }
    /* Multiply by 2^e, or by 5^-e with the decimal point moved -e places. */
    int remaining = exponent2 >= 0 ? exponent2 : -exponent2;
    while (remaining > 0) {
        uint64_t factor;
        int step;
        /* 2^29 and 5^13 both fit in 32 bits, so a limb times the factor plus the carry stays
           within 64 bits. */
        if (exponent2 >= 0) {
            step = remaining < 29 ? remaining : 29;
            factor = (uint64_t)1 << step;
        } else {
            step = remaining < 13 ? remaining : 13;
            factor = 1;
            for (int i = 0; i < step; i++)
                factor *= 5;
        }
        uint64_t carry = 0;
        for (int i = 0; i < used; i++) {
            uint64_t cur = (uint64_t)limbs[i] * factor + carry;
            limbs[i] = (uint32_t)(cur % LIMB_BASE);
            carry = cur / LIMB_BASE;
        }
        /* The carry may need two limbs, because 5^13 is larger than LIMB_BASE. */
        while (carry) {
            limbs[used++] = (uint32_t)(carry % LIMB_BASE);
            carry /= LIMB_BASE;
        }
        remaining -= step;
    }
    *exponent10 = exponent2 >= 0 ? 0 : exponent2;

    int n = sprintf(digits, "%u", (unsigned)limbs[used - 1]);
    /* Lower limbs keep their leading zeros: the limbs 5 and 1 mean 5000000001, not 51. */
    for (int i = used - 2; i >= 0; i--)
        n += sprintf(digits + n, "%09u", (unsigned)limbs[i]);
    return n;
}

int zvk_format_g(char *out, float value)
{
    uint32_t bits;
    memcpy(&bits, &value, sizeof bits);
    int negative = (bits >> 31) != 0;
    char *o = out;
    if (value != value)
        return sprintf(out, negative ? "-nan" : "nan");
    if (negative)
        *o++ = '-';
    /* The sign is already written, so negative zero comes out as "-0". Zero has to leave here
       because float_exact_digits takes only non-zero values. */
    if (value == 0.0f) {
        strcpy(o, "0");
        return (int)(o - out) + 1;
    }
    /* Infinity minus itself is NaN, which compares unequal to zero; a finite value minus itself is
       exactly zero. */
    if (value - value != 0.0f) {
        strcpy(o, "inf");
        return (int)(o - out) + 3;
    }

    enum { precision = 6 };
    char digits[128];
    int exponent10;
    int count = float_exact_digits(value, digits, &exponent10);
    /* Scientific exponent of the leading digit. */
    int x = count - 1 + exponent10;
    if (count > precision) {
        /* Round half to even on the exact digits, as printf does. */
        int up;
        char next = digits[precision];
        if (next > '5') {
            up = 1;
        } else if (next < '5') {
            up = 0;
        } else {
            /* It is a true tie only when all later digits are zero. Then the last kept digit
               decides: 100000.5 stays 100000, while 100001.5 becomes 100002. */
            int rest = 0;
            for (int i = precision + 1; i < count && !rest; i++)
                rest = digits[i] != '0';
            up = rest || ((digits[precision - 1] - '0') & 1);
        }
        count = precision;
        if (up) {
            int i = precision - 1;
            while (i >= 0 && digits[i] == '9')
                digits[i--] = '0';
            if (i >= 0) {
                digits[i]++;
            } else {
                /* All six digits were nines and are zeros by now, so the number becomes a 1 one
                   decade higher: 999999.5 gives 100000 with x = 6 and prints as "1e+06". */
                memmove(digits + 1, digits, (size_t)precision - 1);
                digits[0] = '1';
                x++;
            }
        }
    }
    while (count > 1 && digits[count - 1] == '0')
        count--;
    digits[count] = 0;

    /* The form is chosen after rounding, since a carry may have moved x from 5 to 6. */
    if (x >= -4 && x < precision) {
        if (x >= 0) {
            for (int i = 0; i <= x; i++)
                *o++ = i < count ? digits[i] : '0';
            if (count > x + 1) {
                *o++ = '.';
                for (int i = x + 1; i < count; i++)
                    *o++ = digits[i];
            }
        } else {
            *o++ = '0';
            *o++ = '.';
            /* Zeros between the point and the first digit: 0.00123 has x = -3 and gets two. */
            for (int i = 0; i < -x - 1; i++)
                *o++ = '0';
            for (int i = 0; i < count; i++)
                *o++ = digits[i];
        }
        *o = 0;
    } else {
        *o++ = digits[0];
        if (count > 1) {
            *o++ = '.';
            for (int i = 1; i < count; i++)
                *o++ = digits[i];
        }
        o += sprintf(o, "e%c%02d", x < 0 ? '-' : '+', x < 0 ? -x : x);
    }
    return (int)(o - out);
}

/* ------------------------------------------------------------- text buffer */

int zvk_text_init(zvk_text *buffer)
{
    buffer->length = 0;
    buffer->failed = 0;
    buffer->capacity = ZVK_TEXT_START_CAPACITY;
    buffer->text = malloc(buffer->capacity);
    if (!buffer->text) {
        buffer->capacity = 0;
        buffer->failed = 1;
        return 0;
    }
    buffer->text[0] = 0;
    return 1;
}

static void text_append(zvk_text *buffer, const char *data, size_t n)
{
    if (buffer->failed)
        return;
    /* The extra byte is for the terminator, which is written again after each append, so the text
       is a complete string between calls. */
    if (buffer->length + n + 1 > buffer->capacity) {
        /* Capacity is zero after zvk_text_finish. Growth then restarts at the first size, and
           realloc of null allocates, so the buffer can be filled again. */
        size_t capacity = buffer->capacity ? buffer->capacity : ZVK_TEXT_START_CAPACITY;
        while (buffer->length + n + 1 > capacity) {
            if (capacity > ((size_t)-1) / 2) {
                buffer->failed = 1;
                return;
            }
            capacity *= 2;
        }
        /* The result goes into its own variable because a failed realloc leaves the old block
           alive, and zvk_text_finish still has to free it. */
        char *grown = realloc(buffer->text, capacity);
        if (!grown) {
            buffer->failed = 1;
            return;
        }
        buffer->text = grown;
        buffer->capacity = capacity;
    }
    memcpy(buffer->text + buffer->length, data, n);
    buffer->length += n;
    buffer->text[buffer->length] = 0;
}

void zvk_text_printf(zvk_text *buffer, const char *format, ...)
{
    va_list args;
    va_start(args, format);
    /* run marks literal text not yet copied. Each '%' flushes it, and it restarts after the
       conversion letter. */
    const char *run = format;
    for (const char *f = format; *f && !buffer->failed; f++) {
        if (*f != '%')
            continue;
        text_append(buffer, run, (size_t)(f - run));
        if (!f[1]) {
            buffer->failed = 1;
            break;
        }
        char piece[ZVK_FORMAT_G_SIZE];
        int n;
        switch (f[1]) {
        case 's': {
            const char *s = va_arg(args, const char *);
            text_append(buffer, s, strlen(s));
            break;
        }
        case 'd':
            n = sprintf(piece, "%d", va_arg(args, int));
            text_append(buffer, piece, (size_t)n);
            break;
        case 'u':
            n = sprintf(piece, "%u", va_arg(args, unsigned));
            text_append(buffer, piece, (size_t)n);
            break;
        case 'g':
            /* A float passed through "..." arrives as a double; narrowing it gives back the same
               float. */
            n = zvk_format_g(piece, (float)va_arg(args, double));
            text_append(buffer, piece, (size_t)n);
            break;
        case '%':
            text_append(buffer, "%", 1);
            break;
        default:
            /* The argument's type is unknown, so args cannot be read any further; the flag ends
               the loop. */
            buffer->failed = 1;
            break;
        }
        f++;
        run = f + 1;
    }
    if (!buffer->failed)
        text_append(buffer, run, strlen(run));
    va_end(args);
}

char *zvk_text_finish(zvk_text *buffer)
{
    char *text = buffer->failed ? NULL : buffer->text;
    if (buffer->failed)
        free(buffer->text);
    buffer->text = NULL;
    buffer->length = buffer->capacity = 0;
    buffer->failed = 0;
    return text;
}
