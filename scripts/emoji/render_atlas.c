/* Draws every emoji of catalog.tsv into the atlas pages atlas-<n>.png:
 * 1020 x 1020 pixels, 30 x 30 cells of 34, each picture the 32 x 32 inside
 * a cell's 1-pixel border, entry i on page i / 900 at cell i % 900 (row by
 * row). The emoji are shaped with HarfBuzz (joined sequences, flags and
 * keycaps become one glyph where the font has it) and drawn in colour
 * through FreeType; a sequence the font lacks leaves its cell empty.
 *   render_atlas <colour emoji font> <catalog.tsv> <output folder>
 */
#include <ft2build.h>
#include FT_FREETYPE_H
#include <hb-ft.h>
#include <hb.h>
#include <png.h>

#include <math.h>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

enum
{
    PagePixels = 1020,
    Cell = 34,
    Picture = 32,
    PerRow = 30,
    PerPage = PerRow * PerRow,
    // A glyph canvas wide enough for a few glyphs side by side.
    CanvasWide = 1024,
    CanvasHigh = 256,
};

/* Premultiplied RGBA floats of one glyph run. */
static float Canvas[CanvasHigh][CanvasWide][4];

static int WritePage(const char *Folder, int Page, const uint8_t *Rgba)
{
    char Path[4096];
    snprintf(Path, sizeof Path, "%s/atlas-%d.png", Folder, Page);
    FILE *File = fopen(Path, "wb");
    if (!File)
        return 0;
    png_structp Png = png_create_write_struct(PNG_LIBPNG_VER_STRING, NULL, NULL, NULL);
    png_infop Info = png_create_info_struct(Png);
    if (setjmp(png_jmpbuf(Png)))
    {
        png_destroy_write_struct(&Png, &Info);
        fclose(File);
        return 0;
    }
    png_init_io(Png, File);
    png_set_IHDR(Png, Info, PagePixels, PagePixels, 8, PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    png_write_info(Png, Info);
    for (int Y = 0; Y < PagePixels; ++Y)
        png_write_row(Png, (png_const_bytep)(Rgba + (size_t)Y * PagePixels * 4));
    png_write_end(Png, NULL);
    png_destroy_write_struct(&Png, &Info);
    return fclose(File) == 0;
}

/* Puts the glyphs of one shaped sequence on the canvas; returns the used
 * width and height, or 0 when the font has none of them. */
static int DrawRun(FT_Face Face, hb_font_t *Font, const char *Sequence, int *OutWidth, int *OutHeight)
{
    memset(Canvas, 0, sizeof Canvas);
    hb_buffer_t *Buffer = hb_buffer_create();
    hb_buffer_add_utf8(Buffer, Sequence, -1, 0, -1);
    hb_buffer_guess_segment_properties(Buffer);
    hb_shape(Font, Buffer, NULL, 0);
    unsigned Count = 0;
    const hb_glyph_info_t *Glyphs = hb_buffer_get_glyph_infos(Buffer, &Count);
    int Pen = 0, Height = 0, Drawn = 0;
    for (unsigned Index = 0; Index < Count; ++Index)
    {
        if (Glyphs[Index].codepoint == 0 || FT_Load_Glyph(Face, Glyphs[Index].codepoint, FT_LOAD_COLOR) != 0)
            continue;
        const FT_Bitmap *Bitmap = &Face->glyph->bitmap;
        if (Bitmap->pixel_mode != FT_PIXEL_MODE_BGRA || Bitmap->width == 0)
            continue;
        for (unsigned Y = 0; Y < Bitmap->rows && Y < CanvasHigh; ++Y)
            for (unsigned X = 0; X < Bitmap->width && Pen + (int)X < CanvasWide; ++X)
            {
                const uint8_t *P = Bitmap->buffer + (size_t)Y * (size_t)Bitmap->pitch + X * 4;
                float *Out = Canvas[Y][Pen + (int)X];
                Out[0] = P[2] / 255.0f;
                Out[1] = P[1] / 255.0f;
                Out[2] = P[0] / 255.0f;
                Out[3] = P[3] / 255.0f;
            }
        Pen += (int)Bitmap->width;
        if ((int)Bitmap->rows > Height)
            Height = (int)Bitmap->rows;
        ++Drawn;
    }
    hb_buffer_destroy(Buffer);
    *OutWidth = Pen < CanvasWide ? Pen : CanvasWide;
    *OutHeight = Height < CanvasHigh ? Height : CanvasHigh;
    return Drawn > 0;
}

/* The canvas area-averaged into the 32 x 32 picture of a cell, centred and
 * keeping its shape. */
static void PlaceCell(uint8_t *Page, int CellIndex, int Width, int Height)
{
    const int Column = CellIndex % PerRow, Row = CellIndex / PerRow;
    const float Scale = (float)Picture / (float)(Width > Height ? Width : Height);
    const float OutW = Width * Scale, OutH = Height * Scale;
    const float Left = (Picture - OutW) / 2.0f, Top = (Picture - OutH) / 2.0f;
    for (int Y = 0; Y < Picture; ++Y)
        for (int X = 0; X < Picture; ++X)
        {
            const float X0 = (X - Left) / Scale, X1 = (X + 1 - Left) / Scale;
            const float Y0 = (Y - Top) / Scale, Y1 = (Y + 1 - Top) / Scale;
            float Sum[4] = {0, 0, 0, 0}, Area = 0;
            for (int SY = (int)floorf(Y0); SY < (int)ceilf(Y1); ++SY)
                for (int SX = (int)floorf(X0); SX < (int)ceilf(X1); ++SX)
                {
                    const float WX = fminf(X1, SX + 1.0f) - fmaxf(X0, (float)SX);
                    const float WY = fminf(Y1, SY + 1.0f) - fmaxf(Y0, (float)SY);
                    if (WX <= 0 || WY <= 0)
                        continue;
                    Area += WX * WY;
                    if (SX < 0 || SY < 0 || SX >= Width || SY >= Height)
                        continue;
                    for (int C = 0; C < 4; ++C)
                        Sum[C] += Canvas[SY][SX][C] * WX * WY;
                }
            if (Area <= 0)
                continue;
            const float Alpha = Sum[3] / Area;
            uint8_t *Out = Page + ((size_t)(Row * Cell + 1 + Y) * PagePixels + (size_t)(Column * Cell + 1 + X)) * 4;
            for (int C = 0; C < 3; ++C)
            {
                const float Straight = Alpha > 0 ? Sum[C] / Area / Alpha : 0;
                Out[C] = (uint8_t)lroundf(fminf(fmaxf(Straight, 0), 1) * 255.0f);
            }
            Out[3] = (uint8_t)lroundf(fminf(fmaxf(Alpha, 0), 1) * 255.0f);
        }
}

int main(int Count, char **Arguments)
{
    if (Count != 4)
    {
        fprintf(stderr, "usage: render_atlas <colour emoji font> <catalog.tsv> <output folder>\n");
        return 2;
    }
    FT_Library Library;
    FT_Face Face;
    if (FT_Init_FreeType(&Library) || FT_New_Face(Library, Arguments[1], 0, &Face))
    {
        fprintf(stderr, "render_atlas: cannot open the font %s\n", Arguments[1]);
        return 1;
    }
    if (Face->num_fixed_sizes > 0)
        FT_Select_Size(Face, 0);
    else
        FT_Set_Pixel_Sizes(Face, 0, 128);
    hb_font_t *Font = hb_ft_font_create_referenced(Face);
    FILE *List = fopen(Arguments[2], "rb");
    if (!List)
    {
        fprintf(stderr, "render_atlas: cannot read %s\n", Arguments[2]);
        return 1;
    }
    uint8_t *Page = calloc((size_t)PagePixels * PagePixels * 4, 1);
    char Line[8192];
    int Index = 0, Missing = 0;
    while (fgets(Line, sizeof Line, List))
    {
        char *Tab = strchr(Line, '\t');
        if (!Tab)
            break;
        *Tab = '\0';
        int Width = 0, Height = 0;
        if (DrawRun(Face, Font, Line, &Width, &Height) && Width > 0 && Height > 0)
            PlaceCell(Page, Index % PerPage, Width, Height);
        else
            ++Missing;
        ++Index;
        if (Index % PerPage == 0)
        {
            if (!WritePage(Arguments[3], Index / PerPage - 1, Page))
                return 1;
            memset(Page, 0, (size_t)PagePixels * PagePixels * 4);
        }
    }
    fclose(List);
    if (Index % PerPage != 0 && !WritePage(Arguments[3], Index / PerPage, Page))
        return 1;
    printf("render_atlas: %d emoji on %d pages, %d not in the font\n", Index, (Index + PerPage - 1) / PerPage, Missing);
    free(Page);
    hb_font_destroy(Font);
    FT_Done_Face(Face);
    FT_Done_FreeType(Library);
    return 0;
}
