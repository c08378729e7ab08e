/*
 * Opens a RIFF/WAVE source and reads its sample data through the mmio API. The source is either a
 * file on disk or a copy of a module resource read from memory. Open calls ParseHeader to build
 * the malloc'd WAVEFORMATEX from the "fmt " chunk, then SeekToData to enter the "data" chunk. Read
 * and HeldDataBytes then work against dataChunk.cksize, which Read lowers as bytes are taken.
 * Close releases the handle and the resource copy, but never the format.
 */
#include "resources/wave_file.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "win32_modules.h"

namespace {

// Returned by SeekToData, Read and similar calls when no handle is open.
constexpr HRESULT CO_E_NOTINITIALIZED = static_cast<HRESULT>(0x800401F0u);
constexpr FOURCC kWave = mmioFOURCC('W', 'A', 'V', 'E');
constexpr FOURCC kFmt = mmioFOURCC('f', 'm', 't', ' ');
constexpr FOURCC kData = mmioFOURCC('d', 'a', 't', 'a');
// wFormatTag to wBitsPerSample: the part of the "fmt " chunk every format has.
constexpr LONG kCommonFormatBytes = 16;

// The named resource of the executable, type "WAVE" or else "WAV".
HRSRC FindWaveResource(const wchar_t* name) {
    HRSRC found = FindResourceW(nullptr, name, L"WAVE");
    return found ? found : FindResourceW(nullptr, name, L"WAV");
}

}  // namespace

HRESULT WaveFile::Open(const wchar_t* name) {
    if (!name) return E_INVALIDARG;
    std::free(format);
    format = nullptr;
    // A reader opened again lets go of its earlier file first.
    Close();

    // A file on disk is tried first. The name is looked up as a resource only when no such file
    // opens.
    handle = mmioOpenW(name, nullptr, MMIO_ALLOCBUF | MMIO_READ);
    if (!handle) {
        HRSRC resource = FindWaveResource(name);
        if (!resource) return E_FAIL;
        HMODULE executable = GetModuleHandleW(nullptr);
        HGLOBAL loaded = LoadResource(executable, resource);
        if (!loaded) return E_FAIL;
        DWORD size = SizeofResource(executable, resource);
        if (size == 0) return E_FAIL;
        void* bytes = LockResource(loaded);
        if (!bytes) return E_FAIL;
        // The locked resource bytes are copied into a malloc'd buffer. The memory file reads from
        // this copy, which stays alive until Close.
        resourceCopy = static_cast<BYTE*>(std::malloc(size));
        if (!resourceCopy) return E_OUTOFMEMORY;
        std::memcpy(resourceCopy, bytes, size);

        // With FOURCC_MEM and a caller-supplied pchBuffer of cchBuffer bytes, mmio reads that
        // buffer as if it were a file.
        MMIOINFO memory{};
        memory.fccIOProc = FOURCC_MEM;
        memory.cchBuffer = static_cast<LONG>(size);
        memory.pchBuffer = reinterpret_cast<char*>(resourceCopy);
        handle = mmioOpenW(nullptr, &memory, MMIO_ALLOCBUF | MMIO_READ);
    }

    // On failure the handle is closed here, but resourceCopy is kept until Close or the next Open.
    HRESULT result = ParseHeader();
    if (FAILED(result)) {
        mmioClose(handle, 0);
        handle = nullptr;
        return result;
    }
    result = SeekToData();
    // Records the chunk's full size before any Read starts lowering cksize.
    if (SUCCEEDED(result)) dataSize = dataChunk.cksize;
    return result;
}

HRESULT WaveFile::ParseHeader() {
    format = nullptr;
    // Descending with no parent reads the outer chunk at the current position, the start of the
    // source.
    if (mmioDescend(handle, &riffChunk, nullptr, 0) != MMSYSERR_NOERROR) return E_FAIL;
    if (riffChunk.ckid != FOURCC_RIFF || riffChunk.fccType != kWave) return E_FAIL;

    MMCKINFO fmtChunk{};
    fmtChunk.ckid = kFmt;
    if (mmioDescend(handle, &fmtChunk, &riffChunk, MMIO_FINDCHUNK) != MMSYSERR_NOERROR) {
        return E_FAIL;
    }
    // The fmt chunk must hold at least the 16 common bytes. A smaller chunk fails before anything
    // is allocated.
    if (fmtChunk.cksize < static_cast<DWORD>(kCommonFormatBytes)) return E_FAIL;

    char common[kCommonFormatBytes];
    if (mmioRead(handle, common, kCommonFormatBytes) != kCommonFormatBytes) return E_FAIL;
    WORD tag;
    std::memcpy(&tag, common, sizeof(tag));

    // PCM keeps only the 16 common bytes and sets cbSize to 0. Any further bytes in the chunk are
    // skipped by the ascend below.
    if (tag == WAVE_FORMAT_PCM) {
        format = static_cast<WAVEFORMATEX*>(std::malloc(sizeof(WAVEFORMATEX)));
        if (!format) return E_FAIL;
        std::memcpy(format, common, kCommonFormatBytes);
        format->cbSize = 0;
    } else {
        WORD extra;
        if (mmioRead(handle, reinterpret_cast<char*>(&extra), sizeof(extra)) != sizeof(extra)) {
            return E_FAIL;
        }
        // The format is followed by cbSize extra bytes. For example, cbSize 22 allocates 18 + 22 =
        // 40 bytes, and the extra bytes land right after the struct.
        format = static_cast<WAVEFORMATEX*>(std::malloc(sizeof(WAVEFORMATEX) + extra));
        if (!format) return E_FAIL;
        std::memcpy(format, common, kCommonFormatBytes);
        format->cbSize = extra;
        char* specific = reinterpret_cast<char*>(format) + sizeof(WAVEFORMATEX);
        if (mmioRead(handle, specific, extra) != extra) {
            std::free(format);
            format = nullptr;
            return E_FAIL;
        }
    }

    // Ascending moves past the rest of the fmt chunk, including its pad byte, so the reader sits
    // at the next chunk.
    if (mmioAscend(handle, &fmtChunk, 0) != MMSYSERR_NOERROR) {
        std::free(format);
        format = nullptr;
        return E_FAIL;
    }
    return S_OK;
}

HRESULT WaveFile::SeekToData() {
    if (!handle) return CO_E_NOTINITIALIZED;
    // Going back to the RIFF data start plus the 4-byte form type makes the search scan every
    // subchunk from the first. This finds "data" whether it comes before or after "fmt ".
    if (mmioSeek(handle, static_cast<LONG>(riffChunk.dwDataOffset + 4), SEEK_SET) == -1) {
        return E_FAIL;
    }
    dataChunk.ckid = kData;
    if (mmioDescend(handle, &dataChunk, &riffChunk, MMIO_FINDCHUNK) != MMSYSERR_NOERROR) {
        return E_FAIL;
    }
    return S_OK;
}

HRESULT WaveFile::Read(BYTE* buffer, DWORD size, DWORD* count) {
    if (!handle) return CO_E_NOTINITIALIZED;
    if (!buffer || !count) return E_INVALIDARG;
    *count = 0;

    MMIOINFO io{};
    if (mmioGetInfo(handle, &io, 0) != MMSYSERR_NOERROR) return E_FAIL;
    // n is the smaller of the request and the bytes left. For example, 1000 bytes left and a
    // 4096-byte request gives n 1000 and leaves cksize at 0.
    DWORD n = size < dataChunk.cksize ? size : dataChunk.cksize;
    dataChunk.cksize -= n;

    // Copies run by run out of the I/O buffer, refilling it when it is used up.
    DWORD copied = 0;
    while (copied < n) {
        // When the buffer is used up, mmioAdvance refills it. If it is still empty after the
        // refill, the file has ended before the data chunk did.
        if (io.pchNext >= io.pchEndRead) {
            if (mmioAdvance(handle, &io, MMIO_READ) != MMSYSERR_NOERROR) return E_FAIL;
            if (io.pchNext >= io.pchEndRead) return E_FAIL;
        }
        auto available = static_cast<DWORD>(io.pchEndRead - io.pchNext);
        DWORD run = n - copied < available ? n - copied : available;
        std::memcpy(buffer + copied, io.pchNext, run);
        io.pchNext += run;
        copied += run;
    }

    // Hands the moved pchNext back to mmio, so the next mmio call starts after the bytes copied
    // here.
    if (mmioSetInfo(handle, &io, 0) != MMSYSERR_NOERROR) return E_FAIL;
    *count = n;
    return S_OK;
}

DWORD WaveFile::HeldDataBytes() {
    if (!handle) return 0;
    LONG here = mmioSeek(handle, 0, SEEK_CUR);
    LONG end = mmioSeek(handle, 0, SEEK_END);
    // The position is restored before returning. For example, position 1044, end 2044 and cksize
    // 1500 give 1000 held bytes.
    if (here < 0 || end < here || mmioSeek(handle, here, SEEK_SET) != here) return 0;
    DWORD held = static_cast<DWORD>(end - here);
    return held < dataChunk.cksize ? held : dataChunk.cksize;
}

// Safe to call repeatedly, and called by the destructor. The format buffer is left to its owner.
HRESULT WaveFile::Close() {
    if (handle) {
        mmioClose(handle, 0);
        handle = nullptr;
    }
    std::free(resourceCopy);
    resourceCopy = nullptr;
    return S_OK;
}
