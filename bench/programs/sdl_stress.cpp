// The stress demo's drawing written the usual SDL2 way, as a yardstick: the
// backdrop tiles and BALLS tinted, translucent, scaled balls from the same
// pictures, one SDL_RenderCopyEx a sprite, on SDL's software renderer into a
// surface (headless) or on SDL's default renderer in a window.
//   sdl_stress BALLS FRAMES headless|window     (run in stress_demo_fixed's data folder)
// Prints the frames drawn and the seconds they took.
#include <SDL.h>
#include <stb_image.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <vector>

namespace {

constexpr int kWidth = 784, kHeight = 561;  // the demo's client area
// The ball picture is a sheet of 51-pixel cells, five to a row and thirty in all, so six rows;
// each frame's source rectangle is cut from it.
constexpr int kCell = 51, kColumns = 5, kCells = 30;

// Decodes the file with stb_image and exits the program if it cannot. Uploads the pixels to a
// static RGBA texture at four bytes a pixel, then frees the decoded buffer. The blend mode lets
// both the per-ball alpha and the picture's own alpha blend.
SDL_Texture* Load(SDL_Renderer* renderer, const char* file) {
    int w, h, n;
    // Asking for four channels makes stb return RGBA whatever the file holds; n only receives the
    // file's own channel count.
    unsigned char* rgba = stbi_load(file, &w, &h, &n, 4);
    if (rgba == nullptr) {
        std::fprintf(stderr, "sdl_stress: cannot read %s\n", file);
        std::exit(1);
    }
    SDL_Texture* texture =
        SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, w, h);
    SDL_UpdateTexture(texture, nullptr, rgba, w * 4);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    stbi_image_free(rgba);
    return texture;
}

// One moving sprite: position and velocity in pixels, a scale of the 51-pixel cell, a tint with
// alpha, and a layer from 0 to 3.
struct Ball {
    float x, y, dx, dy, scale;
    Uint8 r, g, b, a;
    int layer;
};

}  // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: sdl_stress BALLS FRAMES headless|window\n");
        return 2;
    }
    // atoi yields 0 for text that is no number. A negative ball count is held to 0 below, and a
    // frame count of 0 or less draws nothing.
    const int balls = std::atoi(argv[1]), frames = std::atoi(argv[2]);
    // Any third argument other than "window" runs headless.
    const bool window = std::strcmp(argv[3], "window") == 0;
    // Headless needs no video subsystem, since the software renderer draws straight into a
    // surface.
    if (SDL_Init(window ? SDL_INIT_VIDEO : 0) != 0) return 1;
    SDL_Window* shown = nullptr;
    SDL_Surface* surface = nullptr;
    SDL_Renderer* renderer = nullptr;
    if (window) {
        shown = SDL_CreateWindow("sdl_stress", 8, 31, kWidth, kHeight, 0);
        renderer = SDL_CreateRenderer(shown, -1, 0);
    } else {
        surface = SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_ARGB8888);
        renderer = SDL_CreateSoftwareRenderer(surface);
    }
    if (renderer == nullptr) return 1;
    SDL_Texture* roll = Load(renderer, "roll.png");
    SDL_Texture* floor = Load(renderer, "Wo.jpg");

    // A fixed seed gives every run the same balls, so runs can be compared.
    std::mt19937 random(1);
    std::vector<Ball> all(size_t(balls > 0 ? balls : 0));
    for (Ball& ball : all) {
        ball.x = float(random() % 700);
        ball.y = float(random() % 500);
        // dx ranges over [-1, 1): 0 gives -1 and 1399 gives 0.9986; dy likewise spans [-1, 1).
        ball.dx = float(int(random() % 1400) - 700) / 700;
        ball.dy = float(int(random() % 1000) - 500) / 500;
        ball.layer = int(random() % 4);
        // Scale runs from 0.70 to 1.19, alpha from 100 to 254, and each colour channel from 0 to
        // 254.
        ball.scale = float(random() % 50 + 70) / 100;
        ball.a = Uint8(random() % 155 + 100);
        ball.r = Uint8(random() % 255), ball.g = Uint8(random() % 255),
        ball.b = Uint8(random() % 255);
    }
    const auto start = std::chrono::steady_clock::now();
    for (int frame = 0; frame < frames; ++frame) {
        SDL_Event event;
        // Events are drained only so the window stays responsive; none is acted on, not even a
        // close.
        while (SDL_PollEvent(&event)) {
        }
        SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
        SDL_RenderClear(renderer);
        // Four columns by three rows of 256-pixel tiles cover 1024 x 768, more than the 784 x 561
        // target.
        for (int x = 0; x <= 768; x += 256) {
            for (int y = 0; y <= 512; y += 256) {
                const SDL_Rect to{x, y, 256, 256};
                SDL_RenderCopy(renderer, floor, nullptr, &to);
            }
        }
        // The frame advances 16/66 of a cell each frame: frames 0 to 4 show cell 0, frame 5 shows
        // cell 1, and frame 124 wraps back to cell 0.
        const int cell = (frame * 16 / 66) % kCells;
        const SDL_Rect from{cell % kColumns * kCell, cell / kColumns * kCell, kCell, kCell};
        // Layer 3 is drawn first and layer 0 last, so layer 0 lies on top. Each ball has exactly
        // one layer, so it moves once a frame.
        for (int layer = 3; layer >= 0; --layer) {
            for (Ball& ball : all) {
                if (ball.layer != layer) continue;
                ball.x += ball.dx * 1.6f;
                ball.y += ball.dy * 1.6f;
                // Crossing a bound only reverses the velocity. The position is not pulled back, so
                // a ball can sit just past the edge for a step.
                if (ball.x < -10 || ball.x > 750) ball.dx = -ball.dx;
                if (ball.y < -10 || ball.y > 520) ball.dy = -ball.dy;
                // 51 times 0.70 to 1.19 gives sides of 35 to 60 pixels.
                const int size = int(kCell * ball.scale);
                const SDL_Rect to{int(ball.x), int(ball.y), size, size};
                // Tint and alpha are texture state, so they are set again before each copy of the
                // shared picture.
                SDL_SetTextureColorMod(roll, ball.r, ball.g, ball.b);
                SDL_SetTextureAlphaMod(roll, ball.a);
                SDL_RenderCopyEx(renderer, roll, &from, &to, 0, nullptr, SDL_FLIP_NONE);
            }
        }
        SDL_RenderPresent(renderer);
    }
    // Only the frame loop is timed; start-up and the two picture loads are not.
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("%d frames in %.3f s\n", frames, seconds);
    SDL_DestroyRenderer(renderer);
    if (surface) SDL_FreeSurface(surface);
    if (shown) SDL_DestroyWindow(shown);
    SDL_Quit();
    return 0;
}
